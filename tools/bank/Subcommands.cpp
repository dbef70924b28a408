#include "Subcommand.h"

#include "Commands.h"

namespace orlendo::bank {

// The one table of subcommands: a new command is a source file with its help
// text and run function (declared in Commands.h) and one line here.
const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table{
        {"create", "create a bank from a JSON file", kCreateHelp, runCreate},
        {"export", "print a bank as JSON", kExportHelp, runExport},
        {"check", "list the problems of a bank", kCheckHelp, runCheck},
        {"synth", "create a synthetic bank of N questions", kSynthHelp, runSynth},
        {"render", "print the page of a chapter as the practice window loads it", kRenderHelp, runRender},
        {"count", "print the count the chapter list shows for a chapter", kCountHelp, runCount},
        {"preview", "print the preview of a question (notes, error feedback)", kPreviewHelp, runPreview},
        {"paper", "draw an exam paper into the bank's scratch tables and print it", kPaperHelp, runPaper},
    };
    return table;
}

} // namespace orlendo::bank
