// Compiled-in pictures live in a static library, where the linker would
// drop them unless something refers to them: this does.
#include <QtCore/qglobal.h>

#include "app/ui/Resources.h"

static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace pixmara::ui {

void initResources() {
    static const bool done = (initIconResources(), true);
    (void)done;
}

}  // namespace pixmara::ui
