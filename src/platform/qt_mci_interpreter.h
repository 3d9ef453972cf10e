#pragma once

#include "platform/mci_interpreter.h"

#include <map>
#include <memory>
#include <vector>

namespace storyloom {

class QtMciDevice;
struct MciCommand;

// Our own interpreter of the multimedia command strings the player sends,
// on Qt Multimedia. It understands:
//   open FILE [alias A] [type sequencer|waveaudio|avivideo|mpegvideo] [parent H style child] [wait]
//   put A window at L T W H      play A [from MS] [window] [wait]
//   stop A   pause A   resume A  seek A to MS|start|end   close A
//   status A mode|length|position|ready
// Times are in milliseconds. A video opened with a parent shows its frames
// in the game window with that number (see VideoWindows); every file type
// the installed decoders know plays whatever device type was named.
class QtMciInterpreter : public MciInterpreter {
public:
    QtMciInterpreter();
    ~QtMciInterpreter() override;

    MciResult SendString(const QString& command) override;

private:
    MciResult Run(const MciCommand& command);
    MciResult Open(const MciCommand& command);
    MciResult Close(const QString& alias);
    MciResult Play(QtMciDevice& device, const MciCommand& command);
    MciResult Seek(QtMciDevice& device, const MciCommand& command);
    MciResult Put(QtMciDevice& device, const MciCommand& command);
    MciResult Status(QtMciDevice& device, const MciCommand& command);
    QtMciDevice* Find(const QString& alias) const;

    std::map<QString, std::unique_ptr<QtMciDevice>> devices_; // by alias in lower case
    // Devices closed while a command was waiting (on their own end, say):
    // kept until the outermost command returns, so that no wait is left
    // holding a destroyed device.
    std::vector<std::unique_ptr<QtMciDevice>> closed_;
    int depth_ = 0;
};

} // namespace storyloom
