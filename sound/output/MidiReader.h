#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

namespace kippamoo::sound::output {

// Reads the big-endian numbers, variable-length quantities and runs of bytes a
// Standard MIDI File is made of, failing with a reason when the file ends
// first or a quantity runs over its four bytes.
class MidiReader {
public:
    struct Malformed {
        QString reason;
    };

    explicit MidiReader(const QByteArray& bytes) : m_bytes(bytes) {}

    qint64 position() const { return m_position; }
    // What running out of bytes from here on means, for the reason given.
    void setEndReason(QString reason) { m_endReason = std::move(reason); }

    quint8 byte()
    {
        require(1);
        return static_cast<quint8>(m_bytes[m_position++]);
    }

    void unread() { --m_position; }

    quint32 bigEndian(int size)
    {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | byte();
        return value;
    }

    QByteArray bytes(qint64 count)
    {
        require(count);
        const QByteArray taken = m_bytes.mid(m_position, count);
        m_position += count;
        return taken;
    }

    // At most four bytes, the last without its top bit.
    quint32 variableLength()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint8 part = byte();
            value = (value << 7) | (part & 0x7Fu);
            if (!(part & 0x80u))
                return value;
        }
        throw Malformed{QStringLiteral("a length or time in it runs over four bytes")};
    }

    // Skipping past the end is allowed; the next read then fails.
    void skip(qint64 count) { m_position += count; }

private:
    void require(qint64 count)
    {
        if (count < 0 || m_position + count > m_bytes.size())
            throw Malformed{m_endReason};
    }

    const QByteArray& m_bytes;
    qint64 m_position = 0;
    QString m_endReason = QStringLiteral("it ends too soon");
};

} // namespace kippamoo::sound::output
