#include "MediaPlayer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace kippamoo::sound {
namespace {

const QEvent::Type notificationEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type playFinishedEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class PlayFinished final : public QEvent {
public:
    explicit PlayFinished(quint64 number) : QEvent(playFinishedEvent), playNumber(number) {}
    const quint64 playNumber;
};

} // namespace

MediaPlayer::MediaPlayer(std::unique_ptr<platform::SequencerDevice> device, QObject* parent)
    : QObject(parent), m_device(std::move(device))
{
}

MediaPlayer::~MediaPlayer()
{
    if (m_open)
        m_device->close();
}

bool MediaPlayer::takeNotifyRequest()
{
    const bool requested = m_notifyRequested;
    m_notifyRequested = false;
    return requested;
}

void MediaPlayer::postNotification()
{
    QCoreApplication::postEvent(this, new QEvent(notificationEvent));
}

void MediaPlayer::endPlay()
{
    if (m_playing) {
        m_playing = false;
        postNotification();
    }
}

void MediaPlayer::open()
{
    close();
    const bool notify = takeNotifyRequest();
    m_device->open(m_fileName);
    m_open = true;
    if (notify)
        postNotification();
}

void MediaPlayer::play()
{
    if (!m_open)
        return;
    takeNotifyRequest(); // a play always brings its notification
    endPlay();           // a play that replaces one under way ends it
    const quint64 number = ++m_playNumber;
    QPointer<MediaPlayer> self(this);
    m_playing = true;
    m_device->play([self, number] {
        // May run on the audio thread: hand the news to the player's own thread.
        if (self)
            QCoreApplication::postEvent(self.data(), new PlayFinished(number));
    });
}

void MediaPlayer::stop()
{
    if (!m_open)
        return;
    const bool notify = takeNotifyRequest();
    m_device->stop();
    endPlay();
    if (notify)
        postNotification();
}

void MediaPlayer::close()
{
    if (!m_open)
        return;
    const bool notify = takeNotifyRequest();
    m_device->close();
    m_open = false;
    endPlay();
    if (notify)
        postNotification();
}

bool MediaPlayer::event(QEvent* event)
{
    if (event->type() == notificationEvent) {
        emit Notify();
        return true;
    }
    if (event->type() == playFinishedEvent) {
        // A finish that a stop, close or newer play has overtaken was already reported.
        if (static_cast<PlayFinished*>(event)->playNumber == m_playNumber && m_playing) {
            m_playing = false;
            emit Notify();
        }
        return true;
    }
    return QObject::event(event);
}

} // namespace kippamoo::sound
