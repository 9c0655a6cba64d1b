// SPDX-License-Identifier: GPL-3.0-or-later
// Guards how names that do not fit are cut: never two different names alike,
// and never a cut name alike a whole one, whatever part tells them apart.

#include "TexteAjuste.h"

#include <QSet>
#include <QTest>

using namespace tabulo;

namespace {

// A row of 12 characters: a text that does not fit keeps 5 and 5 around "…",
// or its first 11 and "…".
bool tient(const QString &nom) { return nom.size() <= 12; }

QString couper(const QString &texte, bool aDroite)
{
    if (texte.size() <= 12)
        return texte;
    return aDroite ? texte.left(11) + QStringLiteral("…") : texte.left(5) + QStringLiteral("…") + texte.right(5);
}

} // namespace

class TestTexteAjuste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coupesDistinctes_data()
    {
        QTest::addColumn<QStringList>("noms");
        QTest::newRow("told apart at both ends: the middle cut is enough")
            << QStringList{"Alexandre Martin", "Bernadette Dupont"};
        QTest::newRow("told apart in the middle only")
            << QStringList{"Jean-Baptiste Martin-Durand", "Jean-Baptiste Marty-Durand"};
        QTest::newRow("three alike, two of them further alike")
            << QStringList{"Anne-Sophie Lefebvre-Martin", "Anne-Sophie Lefèvre-Martin", "Anne-Sophie Lefèvre-Mortin"};
        QTest::newRow("told apart far beyond the row's width")
            << QStringList{QStringLiteral("Marie ") + QString(40, u'x') + QStringLiteral("a Durand"),
                           QStringLiteral("Marie ") + QString(40, u'x') + QStringLiteral("b Durand")};
        QTest::newRow("a whole name that reads like a cut one")
            << QStringList{"Marie…urand", "Marie-Claude Durand"};
    }

    void coupesDistinctes()
    {
        QFETCH(QStringList, noms);
        const QHash<QString, QString> coupes = tabulo::coupesDistinctes(noms, tient, couper);
        QSet<QString> vus;
        for (const QString &nom : noms) {
            const QString montre = tient(nom) ? nom : coupes.value(nom);
            QVERIFY2(!montre.isEmpty(), qPrintable(nom));
            QVERIFY2(montre.size() <= 12, qPrintable(montre));
            QVERIFY2(!vus.contains(montre), qPrintable(nom + QStringLiteral(" shown as ") + montre));
            vus.insert(montre);
        }
    }
};

QTEST_GUILESS_MAIN(TestTexteAjuste)
#include "tst_texte_ajuste.moc"
