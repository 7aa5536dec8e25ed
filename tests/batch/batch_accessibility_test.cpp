// The batch window as a screen reader meets it: the side-bar buttons named by their captions, the
// grid's headers by what they show, and the two radio groups worked by the toggle action.

#include <QAccessible>

#include "batch_fixture.h"
#include "platform/runtime/properties.h"
#include "support/widgets.h"

namespace {

QAccessibleInterface* Accessible(const char* control) {
    return QAccessible::queryAccessibleInterface(Widget("BatchWindow", control));
}

void Toggle(const char* radio) {
    QAccessibleInterface* iface = Accessible(radio);
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(iface->role(), QAccessible::RadioButton);
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

}  // namespace

TEST_F(BatchTest, SideBarButtonsAreNamedByTheirCaptions) {
    InBatchWindow([&] {
        const struct {
            const char* button;
            const char* caption;
        } cases[] = {
            {"图形按钮打开", "打开"}, {"图形按钮保存", "保存"}, {"图形按钮计算", "计算"},
            {"图形按钮全选", "全选"}, {"图形按钮复制", "复制"}, {"图形按钮打印", "打印"},
            {"图形按钮清空", "清空"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            QAccessibleInterface* iface = Accessible(c.button);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->role(), QAccessible::Button);
            EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.caption));
        }
    });
}

TEST_F(BatchTest, GridHeadersAreNamedAsTheyShow) {
    InBatchWindow([&] {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Grid());
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->tableInterface(), nullptr);
        const char* const shown[] = {"姓  名",         "身份证号",       "用于报\n税金额",
                                     "应  缴\n税  额", "计税后\n所得额", "银行卡号"};
        for (int column = 1; column <= 6; ++column) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(5, column);
            ASSERT_NE(cell, nullptr);
            const auto headers = cell->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(headers.size(), 1) << column;
            EXPECT_EQ(headers.first()->text(QAccessible::Name),
                      QString::fromUtf8(shown[column - 1]))
                << column;
            // Qt makes these header cells for the caller without keeping them.
            for (QAccessibleInterface* header : headers) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
            }
        }
    });
}

// Each group keeps one check; royalties force self-borne as a click does, and compute once.
TEST_F(BatchTest, ToggleActionsKeepOneCheckPerGroupAndRecompute) {
    const Control wages{"BatchWindow", "单选框薪金2"};
    const Control royalties{"BatchWindow", "单选框稿酬2"};
    const Control selfBorne{"BatchWindow", "单选框税前2"};
    const Control employerBorne{"BatchWindow", "单选框税后2"};
    InBatchWindow([&] {
        PutCell(1, 3, "7910");
        Toggle("单选框税后2");
        EXPECT_TRUE(IsChecked(employerBorne));
        EXPECT_FALSE(IsChecked(selfBorne));
        EXPECT_TRUE(IsChecked(wages));  // the other group is left alone
        EXPECT_EQ(Cell(1, 5), "8000");
        Toggle("单选框稿酬2");
        EXPECT_TRUE(IsChecked(royalties));
        EXPECT_FALSE(IsChecked(wages));
        EXPECT_TRUE(IsChecked(selfBorne));
        EXPECT_FALSE(IsChecked(employerBorne));
        EXPECT_EQ(Cell(1, 4), "885.92");
        Toggle("单选框税后2");  // disabled: nothing happens
        EXPECT_FALSE(IsChecked(employerBorne));
        EXPECT_EQ(Cell(1, 4), "885.92");
    });
}
