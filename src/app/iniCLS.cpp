/*
 * Carries out iniCLS's reads and writes. Between BeginUpdate and EndUpdate, writes change a held
 * ProfileDocument and are counted, and EndUpdate saves that document in one step. Otherwise each
 * write goes straight to the file, and reads always do.
 */
#include "iniCLS.h"

#include "platform/profile.h"
#include "platform/savefile.h"
#include "platform/text.h"

namespace {
const rt::Long DefaultSize = 50;
}

bool iniCLS::NoIniFile()
{
    if (FilePath.isEmpty()) {
        ErrorMsg = QStringLiteral("没有指定 INI 文件");
        return true;
    }
    ErrorMsg.clear();
    return false;
}

void iniCLS::SpecifyIni(const QString &FilePathName, rt::TextCharsets charsets)
{
    FilePath = rt::Trim(FilePathName);
    charsets_ = charsets;
}

bool iniCLS::WriteString(const QString &Section, const QString &key, const QString &Value)
{
    if (NoIniFile())
        return false;
    // Once the held copy could not be loaded, every write fails until EndUpdate.
    if (held_) {
        if (!heldReadable_ || !held_->Set(Section, key, Value)) {
            ErrorMsg = QStringLiteral("写入失败");
            return false;
        }
        ++heldWrites_;
        return true;
    }
    if (!rt::WritePrivateProfileString(Section, key, Value, FilePath, charsets_)) {
        ErrorMsg = QStringLiteral("写入失败");
        return false;
    }
    return true;
}

void iniCLS::BeginUpdate()
{
    held_.emplace(charsets_);
    heldReadable_ = !FilePath.isEmpty() && held_->Load(FilePath);
    heldWrites_ = 0;
}

bool iniCLS::EndUpdate()
{
    if (!held_)
        return true;
    // The held document is taken out before saving, so the update ends even when the save fails.
    const rt::ProfileDocument document = std::move(*held_);
    held_.reset();
    if (heldWrites_ == 0)
        return true;
    if (!rt::SaveWholeFile(FilePath, document.Bytes())) {
        ErrorMsg = QStringLiteral("写入失败");
        return false;
    }
    return true;
}

QString iniCLS::ReadString(const QString &Section, const QString &key)
{
    rt::Long size = 0;
    return ReadString(Section, key, size);
}

QString iniCLS::ReadString(const QString &Section, const QString &key, rt::Long &Size)
{
    // Writing 50 back into the caller's Size also sets the caller's variable.
    if (Size == 0)
        Size = DefaultSize;
    if (NoIniFile())
        return QString();
    return rt::GetPrivateProfileString(Section, key, QString(), Size, FilePath, charsets_);
}

rt::Long iniCLS::ReadInt(const QString &Section, const QString &key)
{
    // A read that gives 0 is tried again with default 1. A missing key gives 0 then 1, so the
    // result is 0 with the error text. A stored "0" gives 0 both times and is returned without
    // error.
    const rt::Long first = rt::GetPrivateProfileInt(Section, key, 0, FilePath, charsets_);
    if (first != 0)
        return first;
    const rt::Long second = rt::GetPrivateProfileInt(Section, key, 1, FilePath, charsets_);
    if (second == 1) {
        ErrorMsg = QStringLiteral("不能读取");
        return 0;
    }
    return second;
}
