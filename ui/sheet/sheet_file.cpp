#include "ui/sheet/sheet_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/sheet/sheet_painter.h"

namespace {

constexpr int ScreenDpi = 96;

// Each format is drawn into memory first, so that what reaches the file is
// whole before the file is touched.
bool PaintPng(QIODevice& file, const SheetContent& sheet, const DiagramLook& look) {
    const SheetLayout layout = LayOutSheet(sheet, look.Font);
    QImage image(layout.Size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(ScreenDpi / 0.0254));
    image.setDotsPerMeterY(qRound(ScreenDpi / 0.0254));
    {
        QPainter painter(&image);
        PaintSheet(painter, sheet, look);
    }
    return image.save(&file, "PNG");
}

// Qt gives the picture's size in millimetres with four decimals, which a
// renderer turns into a fraction of a pixel more than the drawing and rounds
// up: the drawing is then stretched by that pixel. The size is given in
// pixels instead, the drawing's own units.
QByteArray WithSizeInPixels(QByteArray svg, QSize size) {
    static const QRegularExpression sizeInMillimetres(QStringLiteral("<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    const QString text = QString::fromUtf8(svg);
    const QRegularExpressionMatch match = sizeInMillimetres.match(text);
    if (!match.hasMatch()) return svg;
    const QString pixels = QStringLiteral("<svg width=\"%1px\" height=\"%2px\"").arg(size.width()).arg(size.height());
    return (text.left(match.capturedStart()) + pixels + text.mid(match.capturedEnd())).toUtf8();
}

bool PaintSvg(QIODevice& file, const SheetContent& sheet, const DiagramLook& look) {
    const SheetLayout layout = LayOutSheet(sheet, look.Font);
    QByteArray drawn;
    QBuffer memory(&drawn);
    memory.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&memory);
    svg.setResolution(ScreenDpi);
    svg.setSize(layout.Size);
    svg.setViewBox(QRect(QPoint(0, 0), layout.Size));
    svg.setTitle(sheet.Lines.empty() ? QString() : QString::fromStdString(sheet.Lines.front()));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    PaintSheet(painter, sheet, look);
    if (!painter.end()) return false;
    const QByteArray fixed = WithSizeInPixels(drawn, layout.Size);
    return file.write(fixed) == fixed.size();
}

bool PaintPdf(QIODevice& file, const SheetContent& sheet, const DiagramLook& look) {
    const SheetLayout layout = LayOutSheet(sheet, look.Font);
    QPdfWriter pdf(&file);
    pdf.setResolution(ScreenDpi);
    // One page the size of the sheet, at the screen's scale.
    pdf.setPageSize(QPageSize(QSizeF(layout.Size) * 72.0 / ScreenDpi, QPageSize::Point, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(sheet.Lines.empty() ? QString() : QString::fromStdString(sheet.Lines.front()));
    pdf.setCreator(QStringLiteral("pasmir"));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    PaintSheet(painter, sheet, look);
    return painter.end();
}

// The name split as the caller gave it: the directory (".", for a bare name)
// and the last part, which is what is replaced. The directory's own links
// lead where the caller named; the last part is never followed.
struct SplitName {
    QByteArray Directory;
    QByteArray Base;
};

SplitName Split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// An open descriptor that closes itself; Close reports a failed close (a
// network file system may report a failed write only there).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// A name beside `base` for a file of the save's own, not to be taken for the
// sheet: "sheet.svg.x7Qa2k".
QByteArray NameBeside(const QByteArray& base) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device source;
    QByteArray name = base + '.';
    for (int i = 0; i < 6; ++i) name += Letters[source() % (sizeof Letters - 1)];
    return name;
}

constexpr int NameAttempts = 100;

// A new file beside `base`, created for writing only, under a name no file had.
int CreateTemporary(int directory, const QByteArray& base, mode_t mode, QByteArray& name) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        name = NameBeside(base);
        const int fd = ::openat(directory, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A second name of the entry `base` itself (a link's, not its target's);
// empty when none can be made.
QByteArray KeepUnderSecondName(int directory, const QByteArray& base) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = NameBeside(base);
        if (::linkat(directory, base.constData(), directory, name.constData(), 0) == 0) return name;
        if (errno != EEXIST) break;
    }
    return {};
}

bool WriteWhole(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR) continue;
        // A short write is followed by one more, which tells why (a full disk).
        if (count < 0) return false;
        if (count == 0) {
            errno = EIO;
            return false;
        }
        written += count;
    }
    return true;
}

// Writes `bytes` as the file `path` names: a new file beside it, synced to the
// disk, renamed over the name and the rename synced with the directory. The
// name itself is replaced, whatever it is (a symbolic link included, which is
// never followed: the file it points to is not touched). Every failure,
// a failed sync among them, leaves the older file of that name as it was, or
// none, and no temporary file. Empty when written, otherwise why not.
QString WriteFileAt(const QString& path, const QByteArray& bytes) {
    const SplitName name = Split(QFile::encodeName(path));
    const Descriptor directory(::open(name.Directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) return SystemReason(errno);
    struct stat existing {};
    const bool exists = ::fstatat(directory.Get(), name.Base.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return QStringLiteral("Filename refers to a directory");
    const bool replacesFile = exists && S_ISREG(existing.st_mode);
    if (replacesFile && ::faccessat(directory.Get(), name.Base.constData(), W_OK, AT_EACCESS) != 0) {
        return QStringLiteral("Existing file %1 is not writable").arg(path);
    }
    // A file that is replaced keeps its permissions; a new one gets the umask's.
    QByteArray temporary;
    Descriptor file(CreateTemporary(directory.Get(), name.Base, replacesFile ? 0600 : 0666, temporary));
    if (file.Get() < 0) return SystemReason(errno);
    const auto fail = [&](const QString& reason) {
        file.Close();
        ::unlinkat(directory.Get(), temporary.constData(), 0);
        return reason;
    };
    if (replacesFile && ::fchmod(file.Get(), existing.st_mode & 0777) != 0) return fail(SystemReason(errno));
    if (!WriteWhole(file.Get(), bytes)) return fail(SystemReason(errno));
    if (::fdatasync(file.Get()) != 0) return fail(QStringLiteral("cannot sync it to the disk: ") + SystemReason(errno));
    if (!file.Close()) return fail(SystemReason(errno));
    // The older entry is kept under a second name until the rename is on the
    // disk, so that a failed sync of the directory can put it back. Where no
    // second name can be made (a file system without hard links), a failed
    // sync leaves the new file in its place, reported as not saved.
    const QByteArray kept = exists ? KeepUnderSecondName(directory.Get(), name.Base) : QByteArray();
    if (::renameat(directory.Get(), temporary.constData(), directory.Get(), name.Base.constData()) != 0) {
        const int error = errno;
        if (!kept.isEmpty()) ::unlinkat(directory.Get(), kept.constData(), 0);
        return fail(SystemReason(error));
    }
    if (::fsync(directory.Get()) != 0) {
        const QString reason = QStringLiteral("cannot sync its directory to the disk: ") + SystemReason(errno);
        if (!kept.isEmpty()) {
            ::renameat(directory.Get(), kept.constData(), directory.Get(), name.Base.constData());
        } else if (!exists) {
            ::unlinkat(directory.Get(), name.Base.constData(), 0);
        }
        return reason;
    }
    if (!kept.isEmpty()) {
        ::unlinkat(directory.Get(), kept.constData(), 0);
        ::fsync(directory.Get());  // the file is saved whether or not this lasts
    }
    return {};
}

}  // namespace

std::optional<SheetFormat> SheetFormatOf(const QString& Path) {
    const QString suffix = QFileInfo(Path).suffix().toLower();
    if (suffix == QLatin1String("svg")) return SheetFormat::Svg;
    if (suffix == QLatin1String("png")) return SheetFormat::Png;
    if (suffix == QLatin1String("pdf")) return SheetFormat::Pdf;
    return std::nullopt;
}

SheetWriteOutcome WriteSheetFile(const QString& Path, const SheetContent& Sheet, const SheetLooks& Looks) {
    SheetWriteOutcome outcome;
    const std::optional<SheetFormat> format = SheetFormatOf(Path);
    if (!format) {
        outcome.UnknownFormat = true;
        outcome.Reason = QStringLiteral("the name does not end in .svg, .png or .pdf");
        return outcome;
    }
    QByteArray bytes;
    {
        QBuffer memory(&bytes);
        memory.open(QIODevice::WriteOnly);
        bool painted = false;
        switch (*format) {
            case SheetFormat::Png: painted = PaintPng(memory, Sheet, Looks.Screen); break;
            case SheetFormat::Svg: painted = PaintSvg(memory, Sheet, Looks.Scalable); break;
            case SheetFormat::Pdf: painted = PaintPdf(memory, Sheet, Looks.Scalable); break;
        }
        if (!painted || bytes.isEmpty()) {
            outcome.Reason = QStringLiteral("the picture could not be drawn");
            return outcome;
        }
    }
    outcome.Reason = WriteFileAt(Path, bytes);
    if (!outcome.Reason.isEmpty()) return outcome;
    outcome.Written = true;
    return outcome;
}
