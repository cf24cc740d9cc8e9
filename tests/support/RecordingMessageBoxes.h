#pragma once

#include "platform/MessageBoxes.h"

#include <QStringList>

namespace kippamoo::test {

// Records message boxes instead of showing them, for as long as it lives.
class RecordingMessageBoxes final : public platform::MessageBoxes {
public:
    RecordingMessageBoxes() { platform::setMessageBoxes(this); }
    ~RecordingMessageBoxes() override { platform::setMessageBoxes(nullptr); }
    RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
    RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

    void showError(const QString& caption, const QString& text) override
    {
        shown.append(caption + QStringLiteral(": ") + text);
    }

    QStringList shown; // "caption: text"
};

} // namespace kippamoo::test
