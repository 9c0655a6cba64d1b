// Guards the scale chosen for a fixed window on a screen: the one asked for
// while the window fits, else the largest that fits in steps of 0.05, never
// below 1.

#include "Ecran.h"

#include <QTest>

using namespace tabulo;

class TestEcran : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rapportQuiTient_data()
    {
        QTest::addColumn<QSize>("disponible");
        QTest::addColumn<double>("rapport");
        QTest::addColumn<double>("attendu");
        // The main window: 792 x 550 and a menu bar of 23, logical pixels.
        QTest::newRow("2 on a 4K screen: fits") << QSize(3840, 2160) << 2.0 << 2.0;
        QTest::newRow("2 on 1280 x 1024: 1.6, its width decides") << QSize(1280, 1024) << 2.0 << 1.6;
        QTest::newRow("3 on 2560 x 1440: 2.4, its height decides") << QSize(2560, 1440) << 3.0 << 2.4;
        QTest::newRow("1.5 on 1280 x 1024: fits") << QSize(1280, 1024) << 1.5 << 1.5;
        QTest::newRow("1 on 800 x 600: never below 1") << QSize(800, 600) << 1.0 << 1.0;
        QTest::newRow("2 on 800 x 600: down to 1") << QSize(800, 600) << 2.0 << 1.0;
    }

    void rapportQuiTient()
    {
        QFETCH(QSize, disponible);
        QFETCH(double, rapport);
        QFETCH(double, attendu);
        QCOMPARE(tabulo::rapportQuiTient(QSize(792, 573), cadreEstime, disponible, rapport), attendu);
    }
};

QTEST_GUILESS_MAIN(TestEcran)
#include "tst_ecran.moc"
