#include "QtPeripheriques.h"
#include "Tabulo4.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QApplication::setApplicationName(QStringLiteral("Tabulo"));
    QApplication::setWindowIcon(tabulo::iconeApplication());
    tabulo::installerTraductionQt(application);

    tabulo::QtBoitesMessage boites;
    tabulo::QtSons sons;
    tabulo::Tabulo4 fenetre({boites, sons, tabulo::hasardHorloge(), tabulo::dateSysteme()});
    fenetre.show();
    return application.exec();
}
