/*
 * Joins a window's help button and help key to showHelpTopic, with the window as parent of what
 * opens.
 */
#include "ereignis/state/windowhelp.h"

#include "ereignis/state/startmessages.h"
#include "ui/platform/windowhelp.h"

#include <QWidget>

namespace chronik::ereignis {

void connectWindowHelp(ui::Platform& platform, QWidget& window, QAbstractButton* button,
                       std::function<int()> topic) {
    // The topic is asked for at each request, so it follows the current page; platform is held by
    // reference and must outlive the window.
    ui::connectHelp(window, button, [&platform, &window, topic = std::move(topic)] {
        if (const int t = topic(); t != 0) {
            showHelpTopic(platform, t, &window);
        }
    });
}

void connectWindowHelp(ui::Platform& platform, QWidget& window, QAbstractButton* button, int topic) {
    connectWindowHelp(platform, window, button, [topic] { return topic; });
}

} // namespace chronik::ereignis
