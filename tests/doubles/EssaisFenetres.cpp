#include "EssaisFenetres.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tabulo::essais {

QWidget *fenetreVisible(const QString &nom)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nom && w->isVisible())
            return w;
    }
    return nullptr;
}

void cliquer(QWidget *fenetre, const char *bouton)
{
    auto *b = fenetre->findChild<QAbstractButton *>(QString::fromUtf8(bouton));
    QVERIFY2(b, bouton);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace tabulo::essais
