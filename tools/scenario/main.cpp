// scenario_generator xml <sources folder> <names file> <scenario folder>
//     Writes the scenario's generated documents (unit tree, starting percentages) into its folder.
// scenario_generator pictures <sources folder or -> <scenario folder> <scenario name> <game folder> [backgrounds]
//     Draws every picture of the scenario into the program folder; with a backgrounds name, also
//     the scenario backgrounds under graphics/scenario-specific/<backgrounds>/.
// scenario_generator highscores <game folder>
//     Draws the portraits of the default high-score table into <game folder>/graphics/highscores/.
// scenario_generator flags <game folder>
//     Draws the program's two map flags into <game folder>/graphics/map_icons/.
// scenario_generator stress <default scenario folder> <game folder>
//     Writes the synthetic benchmark scenario, documents and pictures, into <game folder>/scenarios/.

#include <cstdio>
#include <exception>
#include <string>

#include "ScenarioGenerator.h"

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "xml" && argc == 5) {
            WriteGeneratedTexts(argv[4], GenerateScenarioXml(argv[2], argv[3], argv[4]));
            return 0;
        }
        if (mode == "pictures" && (argc == 6 || argc == 7)) {
            const std::string sources = argv[2];
            WriteGeneratedPictures(argv[5], GenerateScenarioPictures(sources == "-" ? "" : sources, argv[3], argv[4],
                                                                     argc == 7 ? argv[6] : ""));
            return 0;
        }
        if (mode == "highscores" && argc == 3) {
            WriteGeneratedPictures(argv[2], GenerateHighScorePortraits());
            return 0;
        }
        if (mode == "flags" && argc == 3) {
            WriteGeneratedPictures(argv[2], GenerateMapFlags());
            return 0;
        }
        if (mode == "stress" && argc == 4) {
            WriteStressScenario(argv[2], argv[3]);
            return 0;
        }
        std::fprintf(stderr, "usage: scenario_generator xml|pictures|highscores|flags|stress ... (see the source for the arguments)\n");
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scenario_generator: %s\n", error.what());
        return 1;
    }
}
