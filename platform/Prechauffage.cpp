// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prechauffage.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

#include <dlfcn.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tabulo {

namespace {

// What the main window takes of the heap from the application's making to
// its first frame, a little over 1.2 MiB, in blocks under the allocator's
// threshold for a mapping of their own (128 KiB): they come from the heap
// itself, and go back to it when freed.
constexpr std::size_t tailleReserve = 1536 * 1024;
constexpr std::size_t tailleBloc = 120 * 1024;

} // namespace

void amenerEnMemoire(const void *debut, std::size_t taille, const std::atomic<bool> *arret)
{
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto premiere = (std::uintptr_t(debut) + page - 1) & ~(page - 1);
    const auto fin = (std::uintptr_t(debut) + taille) & ~(page - 1);
    if (premiere >= fin || (arret && arret->load(std::memory_order_relaxed)))
        return;
    // The kernel fills the page tables in one quick call; the read of each
    // page then makes a virtual machine's host map it too, which is most of
    // the cost left. Without the call (a kernel before 5.14) the reads alone
    // bring the pages in.
#ifdef MADV_POPULATE_WRITE
    ::madvise(reinterpret_cast<void *>(premiere), fin - premiere, MADV_POPULATE_WRITE);
#endif
    for (auto adresse = premiere; adresse < fin; adresse += page) {
        if (arret && arret->load(std::memory_order_relaxed))
            return;
        (void)*reinterpret_cast<const volatile unsigned char *>(adresse);
    }
}

void passerEnArrierePlan()
{
    sched_param priorite{};
    ::sched_setscheduler(0, SCHED_IDLE, &priorite);
}

Prechauffage::Prechauffage()
{
    for (std::size_t pris = 0; pris < tailleReserve; pris += tailleBloc) {
        if (void *bloc = std::malloc(tailleBloc))
            m_reserve.push_back(bloc);
    }
    std::promise<void> reservePrete;
    m_reservePrete = reservePrete.get_future();
    // Fontconfig comes with Qt's own libraries, already loaded: found there
    // rather than linked again. FcInit() is safe from any thread.
    auto *fcInit = reinterpret_cast<int (*)()>(::dlsym(RTLD_DEFAULT, "FcInit"));
    m_fil = std::thread([reserve = m_reserve, reservePrete = std::move(reservePrete), fcInit]() mutable {
        passerEnArrierePlan();
        for (void *bloc : reserve)
            amenerEnMemoire(bloc, tailleBloc);
        reservePrete.set_value();
        if (fcInit)
            fcInit();
    });
}

Prechauffage::~Prechauffage()
{
    attendre();
    rendreReserve();
}

void Prechauffage::rendreReserve()
{
    if (m_reservePrete.valid())
        m_reservePrete.wait();
    for (void *bloc : m_reserve)
        std::free(bloc);
    m_reserve.clear();
}

void Prechauffage::continuerAvecApplication()
{
    rendreReserve();
    // Qt's font database may be filled from any thread, under its own lock.
    m_fil = std::thread([configuration = std::move(m_fil)]() mutable {
        passerEnArrierePlan();
        if (configuration.joinable())
            configuration.join();
        QFontDatabase::families();
    });
}

void Prechauffage::attendre()
{
    if (m_fil.joinable())
        m_fil.join();
}

} // namespace tabulo
