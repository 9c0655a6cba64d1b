// Guards the work put off until a window's first frame: not run before the
// window draws, run once after it however often it draws again, run all the
// same when the window never draws, and never once the window is gone.

#include "PremiereImage.h"

#include <QTest>
#include <QWidget>

using namespace tabulo;

namespace {

class FenetreComptee : public QWidget
{
public:
    int peintures = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++peintures; }
};

} // namespace

class TestPremiereImage : public QObject
{
    Q_OBJECT

private slots:
    void uneFoisApresLaPremiereImage();
    void fenetreQuiNeDessineJamais();
    void fenetreFermeeAvant();
};

void TestPremiereImage::uneFoisApresLaPremiereImage()
{
    FenetreComptee fenetre;
    fenetre.resize(100, 60);
    int executions = 0;
    int peinturesAvant = -1;
    apresPremiereImage(fenetre, [&] {
        ++executions;
        peinturesAvant = fenetre.peintures;
    }, 60000);
    QCoreApplication::processEvents();
    QCOMPARE(executions, 0);

    fenetre.show();
    QTRY_COMPARE(executions, 1);
    QCOMPARE(peinturesAvant, 1);
    fenetre.repaint();
    fenetre.update();
    QTest::qWait(50);
    QCOMPARE(executions, 1);
}

void TestPremiereImage::fenetreQuiNeDessineJamais()
{
    QWidget fenetre;
    int executions = 0;
    apresPremiereImage(fenetre, [&] { ++executions; }, 20);
    QTRY_COMPARE(executions, 1);
    fenetre.show();
    QTest::qWait(50);
    QCOMPARE(executions, 1);
}

void TestPremiereImage::fenetreFermeeAvant()
{
    int executions = 0;
    {
        auto *fenetre = new QWidget;
        apresPremiereImage(*fenetre, [&] { ++executions; }, 20);
        fenetre->show();
        delete fenetre;
    }
    QTest::qWait(60);
    QCOMPARE(executions, 0);
}

QTEST_MAIN(TestPremiereImage)
#include "tst_premiere_image.moc"
