// The start-up peer: the least a Qt Widgets program does to show a window, at the calculator's
// size. bench_startup starts it exactly as it starts the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 532);
    window.show();
    return application.exec();
}
