// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the scale chosen for a fixed window on a screen: the one asked for
// while the window fits, else the largest that fits in steps of 0.05, never
// below 1, or the largest that fits on a big screen; and every window placed
// wholly on the screen's free area.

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
        // A big screen asks for no limit: the window fills the height.
        QTest::newRow("big screen 1920 x 1080") << QSize(1920, 1080) << 1000.0 << 1.8;
        QTest::newRow("big screen 2560 x 1440") << QSize(2560, 1440) << 1000.0 << 2.4;
        QTest::newRow("big screen 3840 x 2160") << QSize(3840, 2160) << 1000.0 << 3.65;
    }

    void rapportQuiTient()
    {
        QFETCH(QSize, disponible);
        QFETCH(double, rapport);
        QFETCH(double, attendu);
        QCOMPARE(tabulo::rapportQuiTient(QSize(792, 573), cadreEstime, disponible, rapport), attendu);
    }

    void placeSurEcran_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<bool>("redimensionnable");
        QTest::addColumn<QRect>("attendu");
        // A 1280 x 1024 screen at scale 2 is 640 x 512 logical pixels, a
        // panel of 12 at the top; the frame adds 5 x 20.
        QTest::newRow("fits: centred") << QSize(400, 300) << false << QRect(120, 112, 400, 300);
        QTest::newRow("too large, resizable: shrunk to the area, frame included")
            << QSize(717, 531) << true << QRect(0, 12, 635, 480);
        QTest::newRow("too large, fixed: title bar and left edge on screen")
            << QSize(717, 531) << false << QRect(0, 12, 717, 531);
        QTest::newRow("fits only without frame: moved up and left")
            << QSize(638, 490) << false << QRect(0, 12, 638, 490);
    }

    void placeSurEcran()
    {
        QFETCH(QSize, taille);
        QFETCH(bool, redimensionnable);
        QFETCH(QRect, attendu);
        const QRect libre(0, 12, 640, 500);
        const QRect place = tabulo::placeSurEcran(taille, QSize(5, 20), libre, redimensionnable);
        QCOMPARE(place, attendu);
        QVERIFY(libre.contains(place.topLeft()));
    }
};

QTEST_GUILESS_MAIN(TestEcran)
#include "tst_ecran.moc"
