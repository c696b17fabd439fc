// What one guess at a sealed entry costs an attacker on one core: the key
// derivation the program does (libsodium's crypto_pwhash, which maps its
// memory afresh on every call), against libargon2 computing the same key with
// one buffer reused across guesses, as a cracker would. Run it on one quiet
// core (taskset -c N); it prints each way's times and their ratio to the
// program's way, measured in the same run, and checks that both give the same
// key. libsodium's core with one buffer reused is measured too: the
// attacker's best case on this machine.
//
//   argon2_attacker_bench [--cost PASSES:MIB] [--runs N]

#include <argon2.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Key = std::array<unsigned char, 32>;
constexpr std::array<unsigned char, 16> kSalt {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

struct Cost {
    unsigned passes = 3;
    unsigned mebibytes = 128;
};

// Stands in for one guessed pair; only its length matters to the time.
std::string guess(int index)
{
    return "99052119970621541" + std::to_string(index % 10) + "23220214" + std::to_string(10 + index % 90);
}

Key sodiumKey(const std::string &password, Cost cost)
{
    Key key {};
    if (crypto_pwhash(key.data(), key.size(), password.data(), password.size(), kSalt.data(), cost.passes,
                      std::size_t(cost.mebibytes) << 20, crypto_pwhash_ALG_ARGON2ID13)
        != 0) {
        std::fprintf(stderr, "crypto_pwhash: out of memory\n");
        std::exit(1);
    }
    return key;
}

// libargon2 with its memory handed out from one buffer kept across calls.
class ReusedBufferArgon2
{
public:
    explicit ReusedBufferArgon2(Cost cost)
        : m_cost(cost)
        , m_buffer(std::size_t(cost.mebibytes) << 20)
    { }

    Key key(const std::string &password)
    {
        Key key {};
        std::string bytes = password;
        std::array<unsigned char, 16> salt = kSalt;
        argon2_context context {};
        context.out = key.data();
        context.outlen = key.size();
        context.pwd = reinterpret_cast<uint8_t *>(bytes.data());
        context.pwdlen = uint32_t(bytes.size());
        context.salt = salt.data();
        context.saltlen = uint32_t(salt.size());
        context.t_cost = m_cost.passes;
        context.m_cost = m_cost.mebibytes * 1024;
        context.lanes = 1;
        context.threads = 1;
        context.version = ARGON2_VERSION_13;
        context.allocate_cbk = &ReusedBufferArgon2::handOut;
        context.free_cbk = &ReusedBufferArgon2::keep;
        s_current = this;
        const int result = argon2_ctx(&context, Argon2_id);
        if (result != ARGON2_OK) {
            std::fprintf(stderr, "argon2_ctx: %s\n", argon2_error_message(result));
            std::exit(1);
        }
        return key;
    }

private:
    static int handOut(uint8_t **memory, size_t size)
    {
        if (size > s_current->m_buffer.size())
            return ARGON2_MEMORY_ALLOCATION_ERROR;
        *memory = s_current->m_buffer.data();
        return ARGON2_OK;
    }
    static void keep(uint8_t *, size_t) { }

    static inline ReusedBufferArgon2 *s_current = nullptr;
    Cost m_cost;
    std::vector<uint8_t> m_buffer;
};

Key freshBufferKey(const std::string &password, Cost cost)
{
    Key key {};
    if (argon2id_hash_raw(cost.passes, cost.mebibytes * 1024, 1, password.data(), password.size(), kSalt.data(),
                          kSalt.size(), key.data(), key.size())
        != ARGON2_OK) {
        std::fprintf(stderr, "argon2id_hash_raw failed\n");
        std::exit(1);
    }
    return key;
}

// libsodium maps its memory per call; these stand in for the C library's
// mmap and munmap (the program's definitions take precedence over the shared
// library's), so that while a mapping is kept, a call of its size gets it again:
// libsodium's core with one buffer reused.
void *s_keptMapping = nullptr;
std::size_t s_keptSize = 0;

void keepMapping(std::size_t size)
{
    s_keptSize = size;
    s_keptMapping = reinterpret_cast<void *>(
        syscall(SYS_mmap, nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
}

void dropMapping()
{
    syscall(SYS_munmap, s_keptMapping, s_keptSize);
    s_keptMapping = nullptr;
}

struct Times {
    double median = 0;
    double best = 0;
};

Times measure(int runs, const std::function<Key(const std::string &)> &derive)
{
    derive(guess(0)); // the first call also faults in the pages
    std::vector<double> milliseconds;
    for (int run = 1; run <= runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        derive(guess(run));
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    return {milliseconds[milliseconds.size() / 2], milliseconds.front()};
}

} // namespace

extern "C" void *mmap(void *address, size_t size, int protection, int flags, int file, off_t offset)
{
    if (s_keptMapping != nullptr && size == s_keptSize)
        return s_keptMapping;
    return reinterpret_cast<void *>(syscall(SYS_mmap, address, size, protection, flags, file, offset));
}

extern "C" int munmap(void *address, size_t size)
{
    if (s_keptMapping != nullptr && address == s_keptMapping)
        return 0;
    return int(syscall(SYS_munmap, address, size));
}

int main(int argc, char **argv)
{
    Cost cost;
    int runs = 15;
    for (int index = 1; index + 1 < argc; index += 2) {
        if (std::strcmp(argv[index], "--cost") == 0
            && std::sscanf(argv[index + 1], "%u:%u", &cost.passes, &cost.mebibytes) == 2)
            continue;
        if (std::strcmp(argv[index], "--runs") == 0 && (runs = std::atoi(argv[index + 1])) > 0)
            continue;
        std::fprintf(stderr, "usage: argon2_attacker_bench [--cost PASSES:MIB] [--runs N]\n");
        return 2;
    }
    if (sodium_init() < 0)
        return 1;

    ReusedBufferArgon2 reused(cost);
    if (reused.key(guess(7)) != sodiumKey(guess(7), cost)
        || freshBufferKey(guess(7), cost) != sodiumKey(guess(7), cost)) {
        std::fprintf(stderr, "libargon2 and libsodium give different keys\n");
        return 1;
    }
    const Times program = measure(runs, [cost](const std::string &password) { return sodiumKey(password, cost); });
    const Times fresh = measure(runs, [cost](const std::string &password) { return freshBufferKey(password, cost); });
    const Times best = measure(runs, [&reused](const std::string &password) { return reused.key(password); });
    const Key fresh7 = sodiumKey(guess(7), cost);
    keepMapping(std::size_t(cost.mebibytes) << 20);
    if (sodiumKey(guess(7), cost) != fresh7) {
        std::fprintf(stderr, "libsodium gives another key in a reused buffer\n");
        return 1;
    }
    const Times sodiumReused = measure(runs, [cost](const std::string &password) { return sodiumKey(password, cost); });
    dropMapping();

    std::printf(
        "Argon2id %u:%u, one thread, %d derivations each (median, best; ratio of medians to the program's way)\n",
        cost.passes, cost.mebibytes, runs);
    std::printf("libsodium crypto_pwhash (the program)  %8.1f ms %8.1f ms  1.000\n", program.median, program.best);
    std::printf("libargon2, fresh memory per call      %8.1f ms %8.1f ms  %.3f\n", fresh.median, fresh.best,
                fresh.median / program.median);
    std::printf("libargon2, one buffer reused           %8.1f ms %8.1f ms  %.3f\n", best.median, best.best,
                best.median / program.median);
    std::printf("libsodium, one buffer reused           %8.1f ms %8.1f ms  %.3f\n", sodiumReused.median,
                sodiumReused.best, sodiumReused.median / program.median);
    return 0;
}
