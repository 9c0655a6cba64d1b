#include "QtPeripheriques.h"
#include "Tabulo4.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QApplication::setApplicationName(QStringLiteral("Tabulo"));
    QApplication::setWindowIcon(tabulo::icôneApplication());
    tabulo::installerTraductionQt(application);

    tabulo::QtBoîtesMessage boîtes;
    tabulo::QtSons sons;
    tabulo::Tabulo4 fenêtre({boîtes, sons, tabulo::hasardHorloge(), tabulo::dateSystème()});
    fenêtre.show();
    return application.exec();
}
