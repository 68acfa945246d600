#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelmora");
    QWidget w;
    w.setWindowTitle("Tolvane Kelmora 2006");
    w.show();
    return app.exec();
}
