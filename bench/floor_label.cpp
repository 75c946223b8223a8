// The floor of the process-level figures: the least a Qt Widgets program does to show a window,
// one label. The window is of the splash's kind, frameless and of the splash's fixed size, so
// that both leave the same work to the toolkit and the window manager before they show.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Tintwell"), nullptr, Qt::FramelessWindowHint);
    label.setFixedSize(284, 285);
    label.show();
    return QApplication::exec();
}
