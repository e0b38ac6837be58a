#pragma once
// The adjustment and filter commands of the "&Image" menu: one command per
// operation of the process table, running its engine flow on the frame the
// active view shows.

#include <QList>

namespace pixmara {
class SettingsStore;
}

namespace pixmara::ui {

class CommandRegistry;
class PaintingHost;
class QtPrompter;

void registerImageProcessCommands(CommandRegistry& commands, PaintingHost& painting, QtPrompter& prompter,
                                  SettingsStore& settings);

}  // namespace pixmara::ui
