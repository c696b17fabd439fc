#pragma once

#include "entry_keys.h"

#include <QString>

#include <optional>
#include <span>

namespace sealed {

struct OpenedRecord {
    QString name;
    QString scoreText;
};

using Entry = std::array<uchar, kEntrySize>;

// The entry of one record: its tag, then name and score text padded to
// kPaddedRecordSize and encrypted, with the salt and the tag as associated
// data. nullopt when the texts do not fit.
std::optional<Entry> sealEntry(const EntryKeys &keys, const Salt &salt, const QString &name, const QString &scoreText);

// The record in entry, or nullopt when it does not decrypt under keys: another
// record's entry, or one changed since it was sealed.
std::optional<OpenedRecord> openEntry(const EntryKeys &keys, const Salt &salt,
                                      std::span<const uchar, kEntrySize> entry);

} // namespace sealed
