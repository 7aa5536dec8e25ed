// The start-up peer: the least a Qt Widgets program does to show a window, at the calculator's
// size. bench_startup starts it exactly as it starts the program. With --texts it also shows the
// calculator's texts (the income box's two lines in a text box, the 25 key captions in labels),
// so that the cost of setting up fonts can be told apart from the program's own.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTextEdit>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 532);
    if (argc > 1 && std::strcmp(argv[1], "--texts") == 0) {
        auto* layout = new QGridLayout(&window);
        auto* box = new QTextEdit(&window);
        box->setPlainText(QString::fromUtf8("在这里输入个人所得收入\nEnter the income of personal income here"));
        layout->addWidget(box, 0, 0, 1, 5);
        const char* captions[] = {"C", "÷", "×", "←", "7", "8", "9", "－", "4", "5", "6", "＋", "1",
                                  "2", "3", "%", "0", "00", "。", "＝", "计算", "税率表", "批量",
                                  "说明", "退出"};
        int at = 0;
        for (const char* caption : captions) {
            auto* label = new QLabel(QString::fromUtf8(caption), &window);
            QFont font = label->font();
            font.setPixelSize(12);
            label->setFont(font);
            layout->addWidget(label, 1 + at / 5, at % 5);
            ++at;
        }
    }
    window.show();
    return application.exec();
}
