// The standard buttons and dialogs speak Chinese as the rest of the program does, whatever the
// locale the program runs in.

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include "test_windows.h"

using TranslationsTest = RuntimeTest;

TEST_F(TranslationsTest, StandardButtonsAndDialogsAreChinese) {
    QMessageBox box(QMessageBox::NoIcon, "信息：", "文本", QMessageBox::Ok);
    ASSERT_NE(box.button(QMessageBox::Ok), nullptr);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "确定");

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), "取消");
    bool fileNameLabel = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        fileNameLabel = fileNameLabel || label->text().startsWith("文件名");
    }
    EXPECT_TRUE(fileNameLabel);
}
