// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The launch's work done ahead on a second thread, while the main thread
// makes the application and the main window. On a virtual machine a page of
// memory costs some 15 µs the first time it is touched, and the main window
// takes a few hundred new pages: touched first on the second thread, they
// cost the main thread nothing.

#include <atomic>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

namespace tabulo {

// Brings the pages of [debut, debut + taille) into memory, ready to be
// written, as a first write would. Nothing in them changes, but nothing may
// write them while this runs either. Once `arret` is set it stops short:
// the pages not reached yet cost a little more at their first touch.
void amenerEnMemoire(const void *debut, std::size_t taille, const std::atomic<bool> *arret = nullptr);

// Puts the calling thread behind every other one of the machine: work done
// ahead never takes a core from the main thread, nor from the display server
// the main thread waits on (on two cores, it slowed both by a tenth).
void passerEnArrierePlan();

class Prechauffage
{
public:
    // Made before the application: sets aside the heap that the main
    // window's widgets and fonts will take, and on its thread brings it into
    // memory, then reads the system's font configuration (which takes as
    // long as the rest of a bare window's launch, and which Qt would
    // otherwise read at the first text, on the one thread).
    Prechauffage();
    ~Prechauffage();
    Prechauffage(const Prechauffage &) = delete;
    Prechauffage &operator=(const Prechauffage &) = delete;

    // Once the application exists: gives the heap set aside back, ready,
    // and goes on to fill Qt's own list of the fonts from that
    // configuration, while the windows' widgets are made.
    void continuerAvecApplication();
    // Waits for the fonts: called before the first text is measured.
    void attendre();

private:
    void rendreReserve();

    std::vector<void *> m_reserve;
    std::future<void> m_reservePrete;
    std::thread m_fil;
};

} // namespace tabulo
