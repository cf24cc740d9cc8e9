#pragma once

#include "platform/SequencerDevice.h"

#include <QObject>
#include <QString>

#include <memory>

namespace kippamoo::sound {

// The hidden music player: opens, plays, stops and closes one tune file on a
// sequencer device, and reports through Notify() when a play ends.
//
// - open() closes an open device first and returns when the new one is open;
//   on failure it throws platform::Error and the player stays closed.
// - play() returns at once; exactly one notification follows when that play
//   ends, whether the tune finished or stop(), close() or another play() cut it short.
// - stop() and close() do nothing while no device is open.
// - requestNotify() makes the next open, play, stop or close of an open device
//   bring a notification of its own as well.
//
// Notifications are posted to the event loop, so they are handled by whichever
// loop runs: the menu's, a board's, a pause or a message box.
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    explicit MediaPlayer(std::unique_ptr<platform::SequencerDevice> device, QObject* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& fileName) { m_fileName = fileName; }

    void open();
    void play();
    void stop();
    void close();
    void requestNotify() { m_notifyRequested = true; }

    bool isOpen() const { return m_open; }
    // True when a device is open and not playing; a closed player is never stopped.
    bool isStopped() const { return m_open && !m_playing; }

signals:
    void Notify();

protected:
    bool event(QEvent* event) override;

private:
    void postNotification();
    bool takeNotifyRequest();
    void endPlay(); // the play under way was cut short

    std::unique_ptr<platform::SequencerDevice> m_device;
    QString m_fileName;
    bool m_open = false;
    bool m_playing = false;
    bool m_notifyRequested = false;
    quint64 m_playNumber = 0;
};

} // namespace kippamoo::sound
