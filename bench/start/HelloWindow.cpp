// The yardstick for the program's start: the smallest Qt Widgets window of a Traditional Chinese
// program, one line of text in the program's font, started and measured the same way
// (scripts/measure-start).
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QFont font(QStringLiteral("AR PL UMing TW"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QLabel hello(QStringLiteral("你好"));
    hello.setWindowTitle(QStringLiteral("Hello"));
    hello.resize(580, 486);
    hello.show();
    return app.exec();
}
