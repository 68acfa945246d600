#include "ui/Resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitKelmoraResources() { Q_INIT_RESOURCE(kelmora); }

namespace kel::ui {

void LoadResources() {
    static const bool done = [] {
        InitKelmoraResources();
        return true;
    }();
    (void)done;
}

} // namespace kel::ui
