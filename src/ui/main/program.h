#pragma once
// The state the event loop owns for the whole run, handed to every handler.
#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "platform/gui.h"
#include "platform/system.h"

namespace qk {

struct Program {
  Program(Gui& g, System& s) : gui(g), system(s) {}
  Gui& gui;
  System& system;
  Catalog catalog;
  Options options;
  // Set at start-up when autosave.ksf existed but this run does not hold it:
  // it did not load cleanly, or the catalog came from the command line. The
  // first save of the run keeps that file as autosave.ksf.bak and later saves
  // of the run leave the backup alone, so it can always be recovered.
  bool autosaveNotLoaded = false;
  bool startupAutosaveBackedUp = false;
};

}  // namespace qk
