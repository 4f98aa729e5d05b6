#include "webview/host/EngineModule.h"

#include "files/FilePaths.h"
#include "webview/host/DocumentView.h"

#include <QFile>
#include <QJsonObject>
#include <QtPlugin>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QString moduleFailure(const QString& why)
{
    return u"Не удалось загрузить модуль просмотра лекций: %1"_s.arg(why);
}

// The module's path as the system names it: beside the running file.
QByteArray moduleFile()
{
    return executableFolderBytes() + QByteArrayLiteral(ZOO_MODULE_FILE);
}

// A text as the plugin's metadata stores it (CBOR, lengths under 256).
QByteArray cborText(const QByteArray& text)
{
    const QByteArray length =
        text.size() < 24 ? QByteArray(1, char(0x60 + text.size())) : QByteArray{"\x78"} + char(text.size());
    return length + text;
}

// The text that follows a key in the metadata's CBOR, or nothing.
QString cborTextAfter(const QByteArray& data, const QByteArray& key)
{
    const qsizetype at = data.indexOf(cborText(key));
    if (at < 0)
        return {};
    qsizetype from = at + cborText(key).size();
    if (from >= data.size() || (uchar(data[from]) & 0xe0) != 0x60)
        return {};
    qsizetype length = uchar(data[from]) & 0x1f;
    ++from;
    if (length == 24 && from < data.size())
        length = uchar(data[from++]);
    else if (length >= 24)
        return {};
    return from + length <= data.size() ? QString::fromUtf8(data.mid(from, length)) : QString();
}

// The plugin metadata note of an ELF file (Qt's "qt-project!" note), or nothing.
QByteArray pluginNote(const QByteArray& file)
{
    if (file.size() < qsizetype(sizeof(Elf64_Ehdr)) || !file.startsWith(ELFMAG) ||
        file[EI_CLASS] != ELFCLASS64)
        return {};
    Elf64_Ehdr header;
    memcpy(&header, file.constData(), sizeof header);
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        const quint64 at = header.e_phoff + quint64(i) * header.e_phentsize;
        if (at + sizeof segment > quint64(file.size()))
            return {};
        memcpy(&segment, file.constData() + at, sizeof segment);
        if (segment.p_type != PT_NOTE || segment.p_offset + segment.p_filesz > quint64(file.size()))
            continue;
        quint64 note = segment.p_offset;
        const quint64 end = segment.p_offset + segment.p_filesz;
        while (note + sizeof(Elf64_Nhdr) <= end) {
            Elf64_Nhdr entry;
            memcpy(&entry, file.constData() + note, sizeof entry);
            const quint64 name = note + sizeof entry;
            const quint64 description = name + ((entry.n_namesz + 3) & ~3u);
            const quint64 next = description + ((entry.n_descsz + 3) & ~3u);
            if (next > end)
                break;
            if (entry.n_type == 0x74510001 &&
                QByteArray(file.constData() + name, entry.n_namesz) == QByteArray("qt-project!", 12))
                return QByteArray(file.constData() + description, entry.n_descsz);
            note = next;
        }
    }
    return {};
}

} // namespace

EngineModule::EngineModule() : m_file(moduleFile()), m_path(QFile::decodeName(m_file))
{
    m_nameable = QFile::encodeName(m_path) == m_file;
    m_loader.setLoadHints(QLibrary::PreventUnloadHint);
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
}

bool EngineModule::exists()
{
    struct stat status
    {
    };
    if (::stat(m_file.constData(), &status) == 0 && S_ISREG(status.st_mode))
        return true;
    return refuse(moduleFailure(u"файла %1 нет. Переустановите программу"_s.arg(m_path)));
}

bool EngineModule::checkBuild(const QString& iid, const QString& buildId)
{
    const QString ours = QStringLiteral(ZOO_BUILD_ID);
    const QString theirs = iid == QLatin1String(ZooWebViewFactory_iid) ? buildId : QString();
    if (theirs == ours)
        return true;
    return refuse(u"Модуль просмотра лекций %1 взят из другой сборки программы (сборка %2, "
                  u"у программы %3). Переустановите программу"_s.arg(
                      m_path, theirs.isEmpty() ? u"неизвестная"_s : theirs, ours));
}

bool EngineModule::loadByDescriptor()
{
    if (m_library.isLoaded())
        return true;
    const int descriptor = ::open(m_file.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return refuse(moduleFailure(u"файл %1 не открывается. Переустановите программу"_s.arg(m_path)));
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return refuse(moduleFailure(file.errorString()));
    // The metadata is read from the file, as Qt's loader reads it: its interface and its build,
    // each a text of the note's CBOR.
    const QByteArray note = pluginNote(file.read(qint64(1) << 20));
    const bool ourKind = note.contains(cborText(ZooWebViewFactory_iid));
    if (!checkBuild(ourKind ? QStringLiteral(ZooWebViewFactory_iid) : QString(),
                    cborTextAfter(note, "buildId")))
        return false;
    // The descriptor's own name leads to the same file, whatever the folder's name.
    m_library.setFileName(u"/proc/self/fd/%1"_s.arg(file.handle()));
    if (!m_library.load())
        return refuse(moduleFailure(m_library.errorString()));
    return true;
}

bool EngineModule::load()
{
    if (!m_nameable)
        return loadByDescriptor();
    // The loader reads the file as it is given it; this is the first thing of load(), which may
    // run on a thread of its own, so that the file is not read while the student waits.
    if (m_loader.fileName().isEmpty())
        m_loader.setFileName(m_path);
    // Read from the file, without loading it.
    const QJsonObject metaData = m_loader.metaData();
    if (metaData.isEmpty())
        return refuse(moduleFailure(m_loader.errorString()));
    if (!checkBuild(metaData.value(u"IID"_s).toString(),
                    metaData.value(u"MetaData"_s).toObject().value(u"buildId"_s).toString()))
        return false;
    if (!m_loader.load())
        return refuse(moduleFailure(m_loader.errorString()));
    return true;
}

WebViewFactory* EngineModule::factory()
{
    if (!m_nameable) {
        const auto instance =
            reinterpret_cast<QtPluginInstanceFunction>(m_library.resolve("qt_plugin_instance"));
        auto* factory = instance ? qobject_cast<WebViewFactory*>(instance()) : nullptr;
        if (!factory)
            refuse(moduleFailure(m_library.errorString()));
        return factory;
    }
    auto* factory = qobject_cast<WebViewFactory*>(m_loader.instance());
    if (!factory)
        refuse(moduleFailure(m_loader.errorString()));
    return factory;
}

bool EngineModule::refuse(const QString& message)
{
    m_error = message;
    return false;
}
