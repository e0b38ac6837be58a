// pixmara: the editor.
#include "app/ui/PixmaraApp.h"

int main(int argc, char** argv) { return pixmara::ui::runPixmara(argc, argv); }
