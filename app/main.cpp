#include "Ecran.h"
#include "QtPeripheriques.h"
#include "Tabulo4.h"

#include <QApplication>
#include <QIcon>

#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    auto application = std::make_unique<QApplication>(argc, argv);
    // The window has a fixed size: at a scale that would make it larger than
    // the screen, out of reach of the mouse, the application starts again at
    // the largest scale that fits, the only moment Qt reads it.
    if (const std::optional<double> facteur = tabulo::facteurEchellePour(tabulo::Tabulo4::tailleAttendue())) {
        application.reset();
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*facteur));
        application = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QApplication::setApplicationName(QStringLiteral("Tabulo"));
    QApplication::setWindowIcon(tabulo::iconeApplication());
    tabulo::installerTraductionQt(*application);

    tabulo::QtBoitesMessage boites;
    tabulo::QtSons sons;
    tabulo::Tabulo4 fenetre({boites, sons, tabulo::hasardHorloge(), tabulo::dateSysteme()});
    fenetre.show();
    return application->exec();
}
