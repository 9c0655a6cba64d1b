// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the work put off until a window's first frame: not run before the
// window draws, run once after it however often it draws again, run all the
// same when the window never draws, and never once the window is gone. And
// the image made ready ahead: the one the first frame is drawn into, drawn
// whole whether its pages were all brought in or not.

#include "Prechauffage.h"
#include "PremiereImage.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace tabulo;

namespace {

class FenetreComptee : public QWidget
{
public:
    int peintures = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++peintures; }
};

// Bands of colour and a line of text: a frame drawn into the wrong image, or
// only in part, shows.
class FenetreDessinee : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter peintre(this);
        for (int x = 0; x < width(); x += 40)
            peintre.fillRect(x, 0, 20, height(), QColor::fromHsv((x / 40 * 37) % 360, 200, 230));
        peintre.drawText(rect(), Qt::AlignCenter, QStringLiteral("sept fois huit"));
    }
};

const uchar *pixelsDe(QWidget &fenetre)
{
    const QPaintDevice *surface = fenetre.backingStore()->paintDevice();
    return surface && surface->devType() == QInternal::Image ? static_cast<const QImage *>(surface)->constBits()
                                                               : nullptr;
}

} // namespace

class TestPremiereImage : public QObject
{
    Q_OBJECT

private slots:
    void uneFoisApresLaPremiereImage();
    void fenetreQuiNeDessineJamais();
    void fenetreFermeeAvant();
    void imagePreparee_data();
    void imagePreparee();
    void pagesAmeneesEnMemoire();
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

void TestPremiereImage::imagePreparee_data()
{
    QTest::addColumn<QSize>("taille");
    QTest::newRow("fenêtre") << QSize(320, 200);
    // Large enough that the first exposure comes before every page is in.
    QTest::newRow("grande fenêtre") << QSize(2400, 1600);
}

void TestPremiereImage::imagePreparee()
{
    QFETCH(QSize, taille);
    FenetreDessinee fenetre;
    fenetre.setFixedSize(taille);
    const uchar *preparee = nullptr;
    {
        const PreparationPremiereImage preparation(fenetre);
        QVERIFY(fenetre.backingStore());
        QCOMPARE(fenetre.backingStore()->size(), taille);
        preparee = pixelsDe(fenetre);
        QVERIFY(preparee);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QCoreApplication::processEvents();
    }
    QCOMPARE(pixelsDe(fenetre), preparee);
    const QImage affichee = fenetre.screen()->grabWindow(fenetre.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage attendue = fenetre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(affichee.size(), attendue.size());
    QVERIFY(affichee == attendue);
}

// Fresh pages, never touched, are brought in whole, and pages already
// written keep what they hold; a stop asked before the start brings none.
void TestPremiereImage::pagesAmeneesEnMemoire()
{
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = 64;
    const auto residentes = [&](void *zone) {
        std::vector<unsigned char> etat(pages);
        if (::mincore(zone, pages * page, etat.data()) != 0)
            return -1;
        return int(std::count_if(etat.begin(), etat.end(), [](unsigned char e) { return e & 1; }));
    };
    const auto neuve = [&] {
        return ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    };

    void *zone = neuve();
    QVERIFY(zone != MAP_FAILED);
    QCOMPARE(residentes(zone), 0);
    // From inside the first page to inside the last: the pages wholly in
    // the range.
    amenerEnMemoire(static_cast<char *>(zone) + 100, pages * page - 200);
    QCOMPARE(residentes(zone), int(pages) - 2);

    void *arretee = neuve();
    QVERIFY(arretee != MAP_FAILED);
    const std::atomic<bool> arret = true;
    amenerEnMemoire(arretee, pages * page, &arret);
    QCOMPARE(residentes(arretee), 0);

    std::vector<unsigned char> ecrite(pages * page);
    for (std::size_t i = 0; i < ecrite.size(); ++i)
        ecrite[i] = static_cast<unsigned char>(i * 7 + 3);
    const std::vector<unsigned char> avant = ecrite;
    amenerEnMemoire(ecrite.data(), ecrite.size());
    QVERIFY(ecrite == avant);

    ::munmap(zone, pages * page);
    ::munmap(arretee, pages * page);
}

QTEST_MAIN(TestPremiereImage)
#include "tst_premiere_image.moc"
