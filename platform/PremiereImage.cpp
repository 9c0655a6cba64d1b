#include "PremiereImage.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace tabulo {

namespace {

class GuetteurPremiereImage : public QObject
{
public:
    GuetteurPremiereImage(QWidget &fenetre, std::function<void()> action, int delaiMaximum)
        : QObject(&fenetre)
        , m_action(std::move(action))
    {
        fenetre.installEventFilter(this);
        QTimer::singleShot(delaiMaximum, this, [this] { executer(); });
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint) {
            objet->removeEventFilter(this);
            // Posted: the paint under way is only the first widget of the frame.
            QTimer::singleShot(0, this, [this] { executer(); });
        }
        return false;
    }

private:
    void executer()
    {
        if (!m_action)
            return;
        std::exchange(m_action, nullptr)();
        deleteLater();
    }

    std::function<void()> m_action;
};

} // namespace

void apresPremiereImage(QWidget &fenetre, std::function<void()> action, int delaiMaximum)
{
    new GuetteurPremiereImage(fenetre, std::move(action), delaiMaximum);
}

} // namespace tabulo
