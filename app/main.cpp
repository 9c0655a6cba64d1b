#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QApplication::setApplicationName(QStringLiteral("Tabulo"));
    QMainWindow fenêtre;
    fenêtre.setWindowTitle(QStringLiteral("Tabulo - Tables de multiplication"));
    fenêtre.show();
    return application.exec();
}
