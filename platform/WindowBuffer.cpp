#include "WindowBuffer.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace kippamoo::platform {
namespace {

// Maps every page of a block for writing in one call. An older system
// refuses it, and the pages are then mapped as the paint reaches them.
void mapForWriting(uchar* block, qsizetype bytes)
{
    const auto pageSize = static_cast<quintptr>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<quintptr>(block);
    const quintptr firstPage = start & ~(pageSize - 1);
    madvise(reinterpret_cast<void*>(firstPage), static_cast<size_t>(start + bytes - firstPage), MADV_POPULATE_WRITE);
}

} // namespace

void prepareWindowBuffer(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store || !store->size().isEmpty() || window.size().isEmpty())
        return;
    store->resize(window.size());
    const QRegion whole(QRect(QPoint(), window.size()));
    store->beginPaint(whole);
    if (auto* image = dynamic_cast<QImage*>(store->paintDevice()); image && !image->isNull())
        mapForWriting(image->bits(), image->sizeInBytes());
    store->endPaint();
}

} // namespace kippamoo::platform
