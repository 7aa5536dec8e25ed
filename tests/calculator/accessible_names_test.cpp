// The names a screen reader gives the calculator's picture controls and its income box: what the
// user reads on them, or what they choose.

#include <QAccessible>
#include <QTest>

#include "calculator_fixture.h"
#include "support/widgets.h"

namespace {

QString AccessibleName(const std::string& control) {
    QAccessibleInterface* iface =
        QAccessible::queryAccessibleInterface(Widget("CalculatorWindow", control));
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

}  // namespace

using AccessibleNames = CalculatorTest;

TEST_F(AccessibleNames, PictureControlsAndTheIncomeBoxAreNamed) {
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"图形按钮2", "薪金收入"}, {"图形按钮5", "薪金收入"},   {"图形按钮3", "劳务费"},
        {"图形按钮6", "劳务费"},   {"图形按钮4", "稿酬"},       {"图形按钮7", "稿酬"},
        {"图形按钮1", "自行负担"}, {"编辑框1", "个人所得收入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(AccessibleName(c.control), QString::fromUtf8(c.name));
    }
}

// The burden bar is named by the mode it shows lit, also after royalties force the mode back.
TEST_F(AccessibleNames, BurdenBarNameFollowsTheMode) {
    Click("图形按钮1");
    EXPECT_EQ(Picture("图形按钮1"), "EmployerBorneBar");
    EXPECT_EQ(AccessibleName("图形按钮1"), "雇主全额负担");
    Click("图形按钮4");
    EXPECT_EQ(AccessibleName("图形按钮1"), "自行负担");
}
