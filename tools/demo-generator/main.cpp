// storyloom-demo-generator DESCRIPTION.json OUTPUT_FOLDER
//
// Builds a game project folder from a readable description (see
// games/demo-src/README.md).

#include "description.h"
#include "platform/code_page.h"
#include "project_files.h"

#include <QGuiApplication>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    // The generator draws pictures and needs fonts, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: storyloom-demo-generator DESCRIPTION.json OUTPUT_FOLDER\n");
        return 2;
    }
    // The demo is a Cyrillic game: its files are Windows-1251 whatever the
    // environment chooses for the player.
    storyloom::SetCodePage(QStringLiteral("windows-1251"));
    try {
        storyloom::demo::ReplaceProject(storyloom::demo::LoadDescription(arguments[1]), arguments[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "storyloom-demo-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
