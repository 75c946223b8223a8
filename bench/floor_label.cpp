// The floor of the process-level figures: the least a Qt Widgets program does to show a window,
// one label, in the shape of the program's window that it stands beside:
//
//   floor_label splash     frameless and of the splash's fixed size, for the start-up time
//   floor_label maximised  framed and opened maximised like the main window, for the memory,
//                          so that both carry the back buffer of a maximised window
//
// Each leaves the toolkit and the window manager the same work as the program's window does
// before it shows.

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <string_view>

int main(int argc, char* argv[])
{
    const std::string_view shape = argc == 2 ? argv[1] : "";
    if (shape != "splash" && shape != "maximised") {
        std::fprintf(stderr, "usage: floor_label splash|maximised\n");
        return 2;
    }
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Tintwell"));
    if (shape == "splash") {
        label.setWindowFlags(Qt::FramelessWindowHint);
        // The splash's outer size: 4260 x 4275 twips at 15 twips a pixel.
        label.setFixedSize(284, 285);
        label.show();
    } else {
        label.showMaximized();
    }
    return QApplication::exec();
}
