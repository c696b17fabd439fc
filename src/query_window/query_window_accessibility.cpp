#include "query_window_accessibility.h"

#include "accessibility/accessibility.h"
#include "accessibility/expandable_toggle.h"
#include "accessibility/notice.h"
#include "instructions_panel/instructions_panel.h"

#include <QWidget>

QueryWindowAccessibility::QueryWindowAccessibility(QWidget &window)
    : outcome_(new Notice(window))
{
    accessibility::adopt(window);
}

void QueryWindowAccessibility::describeInstructionsToggle(QAbstractButton &toggle, std::function<bool()> shown)
{
    instructionsToggle_ = new ExpandableToggle(
        toggle, std::move(shown), {QStringLiteral("软件使用说明已显示"), QStringLiteral("软件使用说明已隐藏")},
        InstructionsPanel::usageText());
}

void QueryWindowAccessibility::instructionsToggled()
{
    instructionsToggle_->toggled();
}

void QueryWindowAccessibility::tellResult(const QString &result)
{
    outcome_->tell(result);
}

void QueryWindowAccessibility::tellNumbersCleared()
{
    outcome_->tell(QStringLiteral("身份证号和准考证号已清空"));
}

void QueryWindowAccessibility::forgetResult()
{
    outcome_->clear();
}
