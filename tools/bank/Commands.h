#pragma once

#include "storage/authoring/NewBankFile.h"

#include <QStringList>

// The help text and run function of each subcommand, defined in the file of
// the same name (CreateCommand.cpp ...), registered in Subcommands.cpp.
namespace orlendo::bank {

class Arguments;

// --force and --discard-user-records of create and synth.
authoring::ExistingFile existingFileOption(const Arguments& args);

extern const char kCreateHelp[];
int runCreate(const QStringList& arguments);

extern const char kExportHelp[];
int runExport(const QStringList& arguments);

extern const char kCheckHelp[];
int runCheck(const QStringList& arguments);

extern const char kSynthHelp[];
int runSynth(const QStringList& arguments);

extern const char kRenderHelp[];
int runRender(const QStringList& arguments);

extern const char kCountHelp[];
int runCount(const QStringList& arguments);

extern const char kPreviewHelp[];
int runPreview(const QStringList& arguments);

extern const char kPaperHelp[];
int runPaper(const QStringList& arguments);

} // namespace orlendo::bank
