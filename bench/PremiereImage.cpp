// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into a benchmarked program: at its main window's first frame, prints
// "image" on stdout and ends the process at once, so that the harness can
// time the launch and read the peak memory of exactly that much work.
// TABULO_BENCH_RESTER=1 leaves the program running (idle measurements).

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class GuetteurPremiereImage : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint && objet->isWidgetType()) {
            QWidget *fenetre = static_cast<QWidget *>(objet)->window();
            if (qobject_cast<QMainWindow *>(fenetre) && fenetre->isVisible()) {
                QCoreApplication::instance()->removeEventFilter(this);
                // Posted, so that the painted frame is handed to the window
                // system before the process goes.
                QTimer::singleShot(0, this, [] {
                    std::fputs("image\n", stdout);
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
        }
        return false;
    }
};

void guetterPremiereImage()
{
    if (qEnvironmentVariableIntValue("TABULO_BENCH_RESTER"))
        return;
    auto *application = QCoreApplication::instance();
    application->installEventFilter(new GuetteurPremiereImage(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(guetterPremiereImage)
