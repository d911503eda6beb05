/*
 * Builds and runs the ID3v1 tag editor window. CreateControls lays out the fields. Form_Load
 * places the window and either shows a note or fills the fields through LoadTagFields, and the
 * save button writes them back. LoadTagFields records what it read (read_) and what each box and
 * the genre list showed (shown_, shownGenre_). At save, KeptFieldBytes rereads the file's current
 * trailer, and FieldsToSave keeps the bytes of every field whose box still matches what was shown.
 * An untouched field is therefore written back byte for byte, not re-encoded from its text. Every
 * way out unloads the window, so each opening starts from nothing.
 */
#include "tags/frmID3Tag.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/skins.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"
#include "platform/safety.h"
#include "platform/tagtext.h"
#include "platform/text.h"
#include "player/frmMain.h"
#include "tags/id3tag.h"

#include <QGuiApplication>

using design::MakeImage;

namespace {

// Compared with the Tag() of the main window's tag button. When they match, the playing address is
// not a local file and the editor offers no fields.
const QString kNotEditable = QStringLiteral("ID3-Tag不可编辑");
const QString kWindowTitle = QStringLiteral("ID3-Tag编辑器");
const QString kAppTitle = QStringLiteral("Chartwave");
// Index of the blank entry in the genre list. Entries 0..147 hold the names from GenreName, so the
// blank one added after them lands at 148. It also stands for every genre byte that has no name.
constexpr int kBlankGenreEntry = 148;

// The wait cursor for the life of the object.
class WaitCursor {
public:
    // The destructor restores the cursor on every return path, including the early returns after a
    // message box in LoadTagFields.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copies are deleted; a copy would restore the override cursor a second time.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Every field is placed in the same coordinates as the rest of the design; maxLength caps what the
// user can type.
rt::TextBox *MakeField(QWidget *parent, double left, double top, double width, double height, int maxLength)
{
    auto *t = new rt::TextBox(parent);
    t->setMaxLength(maxLength);
    t->Move(left, top, width, height);
    return t;
}

// All four command buttons share one size and the top-left corner. They are hidden, but cmdRemove
// and cmdClose still get Click handlers.
rt::CommandButton *MakeHiddenButton(QWidget *parent, const QString &caption)
{
    auto *b = new rt::CommandButton(parent);
    b->setCaption(caption);
    b->Move(0, 0, 855, 330);
    b->hide();
    return b;
}

} // namespace

frmID3Tag::frmID3Tag()
{
    setCaption(kWindowTitle);
}

void frmID3Tag::CreateControls()
{
    // The window's design size; every Move below uses the same coordinates.
    QWidget *w = chrome.DesignWindow(skin_titles::frmID3Tag, 4110, 3990);

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 240, 360, 255, 255);

    const struct {
        rt::Ctl<rt::Label> *label;
        const char *caption;
        double top;
    } labels[] = {
        {&Label8, "文件名:", 495},  {&Label1, "标  题:", 900},  {&Label2, "艺术家:", 1305},
        {&Label3, "专  辑:", 1695}, {&Label4, "年  代:", 2100}, {&Label6, "注  释:", 2505},
    };
    // Each label spans 330 to 1065, ending where the field column starts. Each label's top sits 45
    // below its field's top, e.g. 495 against 450.
    for (const auto &l : labels)
        *l.label = design::MakeLabel(w, QString::fromUtf8(l.caption), 330, l.top, 735, 195);

    // The path box is locked because Image3_Click and cmdRemove_Click take the target file from
    // its text.
    txtFileName = MakeField(w, 1065, 450, 2700, 285, 0);
    txtFileName->setLocked(true);
    txtSongName = MakeField(w, 1065, 850, 2700, 285, id3::kTextSize);
    txtArtist = MakeField(w, 1065, 1250, 2700, 285, id3::kTextSize);
    txtAlbum = MakeField(w, 1065, 1650, 2700, 285, id3::kTextSize);
    txtYear = MakeField(w, 1065, 2050, 2700, 285, id3::kYearSize);
    txtComment = MakeField(w, 1065, 2450, 2700, 645, id3::kTextSize);
    for (rt::TextBox *t :
         {txtFileName.get(), txtSongName.get(), txtArtist.get(), txtAlbum.get(), txtYear.get(), txtComment.get()})
        t->setBorderStyle(0);

    // Frame lines around the six fields: a line above and below each, and one down
    // each side of the column.
    const rt::WinColor lineColor = rt::RGB(144, 182, 208);
    const struct {
        double top, height;
    } fields[] = {{450, 285}, {850, 285}, {1250, 285}, {1650, 285}, {2050, 285}, {2450, 645}};
    int k = 0;
    auto line = [&](double left, double top, double width, double height) {
        auto *p = Picture1.Add(k++, new rt::PictureBox(w));
        p->setBorderStyle(0);
        p->setBackColor(lineColor);
        p->Move(left, top, width, height);
    };
    // Each field gets a 15-high line just above and just below it. For the first field (top 450,
    // height 285), the lines sit at 435 and 735. Each line runs from 1050 to 3780, 15 past both
    // sides of the fields' 1065..3765.
    for (const auto &f : fields) {
        line(1050, f.top - 15, 2730, 15);
        line(1050, f.top + f.height, 2730, 15);
    }
    // The side lines run from 435 to 3110, which is the bottom line of the last field: 2450 + 645
    // + 15. With the twelve lines above, Picture1 ends with indexes 0..13.
    line(1050, 435, 15, 2675);
    line(3765, 435, 15, 2675);

    cmbGenra = new rt::ComboBox(w);
    cmbGenra->setStyle(2);
    cmbGenra->setFontName(QStringLiteral("Arial"));
    cmbGenra->setFontSize(8.25);
    cmbGenra->Move(3960, 1800, 1665, 330);

    // Label5 carries the note for a file that cannot be edited; Form_Load decides whether it
    // shows.
    Label5 = design::MakeLabel(w, QString(), 0, 3120, 4095, 195, 2);
    Label5->setVisible(false);

    Image1 = MakeImage(w, QStringLiteral("About.line"), 90, 3340, 3930, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 3370, 3930, 345);
    Image2 = MakeImage(w, QStringLiteral("About.line"), 90, 3695, 3930, 30);
    // Moving over the bar outside the save button gives the button its normal look back, undoing
    // Image3_MouseMove's hover look.
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };
    design::MakeLooks(Image3, w, {"frmID3Tag.Image3.0", "frmID3Tag.Image3.1", "frmID3Tag.Image3.2"}, 1732, 3430, 645,
                      225);
    Image3[0]->setToolTipText(QStringLiteral("保存"));
    Image3.Click = [this](int Index) { Image3_Click(Index); };
    Image3.MouseMove = [this](int i, int b, int s, double x, double y) { Image3_MouseMove(i, b, s, x, y); };

    cmdBrowse = MakeHiddenButton(w, QStringLiteral("浏览"));
    cmdSave = MakeHiddenButton(w, QStringLiteral("保存(&S)"));
    cmdRemove = MakeHiddenButton(w, QStringLiteral("移除(&R)"));
    cmdClose = MakeHiddenButton(w, QStringLiteral("关闭(&C)"));
    cmdRemove->Click = [this] { cmdRemove_Click(); };
    cmdClose->Click = [this] { cmdClose_Click(); };

    // The bar images are lowered so the save button and labels that overlap them stay visible
    // above them.
    for (rt::Image *i : {Image1.get(), menuBg.get(), Image2.get()})
        i->lower();
    chrome.Connect(this);
}

void frmID3Tag::Form_Load()
{
    class frmMain &main = *::frmMain;
    // The window sits 345 below the main window's top and is centred across it. For example, a
    // main window 5000 wide and this one 4110 wide give a left of main.Left() + 445.
    setTop(main.Top() + 345);
    setLeft(main.Left() + (main.Width() - Width()) / 2);

    const rt::WinColor labelColor = rt::RGB(41, 115, 189);
    for (rt::Label *l :
         {Label8.get(), Label1.get(), Label2.get(), Label3.get(), Label4.get(), Label6.get(), Label5.get()})
        l->setForeColor(labelColor);
    for (rt::TextBox *t :
         {txtFileName.get(), txtSongName.get(), txtArtist.get(), txtAlbum.get(), txtYear.get(), txtComment.get()})
        t->setForeColor(rt::RGB(76, 97, 143));

    Show();
    setTopmost(true);
    // Cleared before the editable check, so KeptFieldBytes yields nothing unless LoadTagFields
    // reads the file at this opening.
    read_.reset();

    // Only a local file can be edited; the tag button says whether one is open.
    const bool editable = main.ID3TAG[0]->Tag() != kNotEditable;
    if (!editable) {
        // The note depends on whether the player is playing: a playing address that is not a local
        // file, or an empty one.
        Label5->setCaption(main.MP->playState() == rt::mpsPlaying
                               ? QStringLiteral("当前播放的是网络URL,ID3-Tag不可编辑!")
                               : QStringLiteral("当前播放URL为空,ID3-Tag不可编辑!"));
        Label5->setVisible(true);
        return;
    }
    Label5->setVisible(false);
    // The file the player plays, also when a "file:" URL names it.
    txtFileName->setText(rt::LocalFileOf(main.MP->URL()).value_or(QString()));
    // An empty or blank path leaves the fields empty and read_ unset, so a save treats every field
    // as typed.
    if (!rt::Trim(txtFileName->Text()).isEmpty())
        LoadTagFields();
}

void frmID3Tag::Form_Resize()
{
    const double W = Width();
    const double H = Height();
    chrome.Layout();
    // Both bars and lines leave 90 at each side (W − 180). Their tops follow the window's height:
    // for H = 3990, Image1 sits at 3340, as in CreateControls.
    menuBg->setWidth(W - 180);
    Image1->setWidth(menuBg->Width());
    Image1->setTop(H - 650);
    Image1->setLeft(90);
    menuBg->setTop(Image1->Top() + Image1->Height());
    Image2->setTop(menuBg->Top() + menuBg->Height() - 20);
    Image2->setLeft(90);
    Image2->setWidth(menuBg->Width());
    // The save button is centred in the bar both ways.
    Image3[0]->setTop(menuBg->Top() + (menuBg->Height() - Image3[0]->Height()) / 2);
    Image3[0]->setLeft((W - Image3[0]->Width()) / 2);
    RoundWindow(*this);
}

void frmID3Tag::LoadTagFields()
{
    const QString path = rt::Trim(txtFileName->Text());
    if (path.isEmpty())
        return;
    WaitCursor wait;

    // The list is rebuilt at each load into 149 entries: the names 0..147 and then the blank one.
    // GenreListIndex and GenreCode rely on this order.
    cmbGenra->Clear();
    for (int g = 0; g < kBlankGenreEntry; ++g)
        cmbGenra->AddItem(GenreName(quint8(g)));
    cmbGenra->AddItem(QString());
    cmbGenra->setListIndex(kBlankGenreEntry);

    // A result of 2 (the file cannot be opened) shows a message and returns. read_ then stays
    // empty, so a save treats every field as typed.
    const int check = CheckID3Tag(path);
    if (check != 1 && check != 0) {
        rt::MsgBox(QStringLiteral("这个MP3文件没有ID-TAG信息！"), rt::vbOKOnly, kAppTitle);
        return;
    }
    std::optional<id3::FieldBytes> read = id3::ReadFieldBytes(path);
    // When the bytes cannot be read, a message box shows and the fields stay empty.
    if (!read) {
        rt::MsgBox(QString(), rt::vbOKOnly, kAppTitle);
        return;
    }
    // Each field as the player reads its bytes (up to its first NUL), without the
    // blanks at both ends.
    const auto boxes = TextFields();
    const rt::TagCharset tag = id3::TrailerCharset(*read);
    for (int i = 0; i < id3::kTextFieldCount; ++i) {
        // shown_ keeps the trimmed text exactly as the box shows it, so FieldsToSave can tell
        // whether the user changed the box.
        boxes[i]->setText(rt::Trim(rt::Id3v1FieldText(read->text[i], tag)));
        shown_[i] = boxes[i]->Text();
    }
    // Example: byte 13 selects the entry named by GenreName(13). Byte 200 has no name and selects
    // 148. If the user leaves either as shown, FieldsToSave writes the original byte back. Picking
    // another entry stores GenreCode of its text, and the blank entry gives id3::kNoGenre.
    shownGenre_ = GenreListIndex(read->genre);
    cmbGenra->setListIndex(shownGenre_);
    read_ = std::move(read);
}

std::array<rt::TextBox *, id3::kTextFieldCount> frmID3Tag::TextFields() const
{
    // The order matches the trailer's field order, so boxes[i] pairs with read->text[i] and
    // shown_[i].
    return {txtSongName.get(), txtArtist.get(), txtAlbum.get(), txtYear.get(), txtComment.get()};
}

int frmID3Tag::GenreListIndex(quint8 Genre) const
{
    // GenreName gives an empty text for 148..254, which matches the blank entry at 148. It gives
    // "None" for 255, which matches no entry, so the fallback returns 148 for that too.
    const QString name = GenreName(Genre);
    for (int i = 0; i < cmbGenra->ListCount(); ++i)
        if (cmbGenra->List(i) == name)
            return i;
    return kBlankGenreEntry;
}

quint8 frmID3Tag::GenreCode(const QString &Text)
{
    // Only the named genres are searched, so the blank entry's empty text falls through to
    // id3::kNoGenre.
    for (int g = 0; g < kBlankGenreEntry; ++g)
        if (GenreName(quint8(g)) == Text)
            return quint8(g);
    return id3::kNoGenre;
}

void frmID3Tag::Image3_Click(int Index)
{
    (void)Index;
    // The player may have moved on to an address that is not a local file.
    if (::frmMain->ID3TAG[0]->Tag() == kNotEditable) {
        // The window closes without saving anything.
        Close();
        return;
    }
    setTopmost(false);
    Hide();
    const QString path = txtFileName->Text();
    // The save path is the read-only box's text. Every outcome below ends by unloading the window.
    const bool saved = id3::WriteFieldBytes(path, FieldsToSave(KeptFieldBytes(path)));
    if (saved)
        rt::MsgBox(QStringLiteral("“") + path + QStringLiteral("”的ID3-Tag已经保存。"),
                   rt::vbOKOnly | rt::vbInformation, kWindowTitle);
    else
        rt::MsgBox(QStringLiteral("无法保存ID3-Tag。\r\n\r\n请您确认您对这个MP3文件有“写入”的权利。"
                                  "如果您有疑问，请和系统管理员联系。"),
                   rt::vbOKOnly | rt::vbCritical, kWindowTitle);
    ::frmID3Tag.Unload();
}

std::optional<id3::FieldBytes> frmID3Tag::KeptFieldBytes(const QString &Path) const
{
    // read_ is empty when this opening read no fields. Returning nothing then makes FieldsToSave
    // store every box as typed.
    if (!read_)
        return std::nullopt;
    // A file without a trailer at the save (one that had none when the window read it:
    // empty fields, or one whose trailer another program has cut off since) keeps what
    // was read.
    if (CheckID3Tag(Path) != 1)
        return read_;
    std::optional<id3::FieldBytes> now = id3::ReadFieldBytes(Path);
    // If the reread fails, the bytes read at opening stand in.
    return now ? now : read_;
}

id3::FieldBytes frmID3Tag::FieldsToSave(const std::optional<id3::FieldBytes> &kept) const
{
    // A changed text is stored so that the player reads it back as typed (blanks kept),
    // in the character set the tag's other fields say (id3::StoredFields).
    const auto boxes = TextFields();
    std::array<QString, id3::kTextFieldCount> texts;
    std::array<bool, id3::kTextFieldCount> typed{};
    for (int i = 0; i < id3::kTextFieldCount; ++i) {
        texts[i] = boxes[i]->Text();
        // Without kept, every field counts as changed. Otherwise only a box whose text differs
        // from the text shown at load is re-encoded.
        typed[i] = !kept || texts[i] != shown_[i];
    }
    id3::FieldBytes fields = id3::StoredFields(texts, kept.value_or(id3::FieldBytes()), typed,
                                               [&](int i, rt::TagCharset tag) {
                                                   // Only the comment takes its old bytes into account
                                                   // when re-encoded, through id3::CommentBytes.
                                                   if (i == id3::kComment && kept)
                                                       return id3::CommentBytes(texts[i], kept->text[i], tag);
                                                   return rt::Id3v1FieldBytes(texts[i], id3::kTextFields[i].size, tag);
                                               });
    // The genre keeps its byte while the list shows the entry it showed, also a byte
    // without a name (148 to 254, shown as the blank entry); a picked one is stored by
    // its number, the blank entry as 255.
    fields.genre = kept && cmbGenra->ListIndex() == shownGenre_ ? kept->genre : GenreCode(cmbGenra->Text());
    return fields;
}

void frmID3Tag::Image3_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    // Hover look from the hidden image 2. menuBg_MouseMove puts the normal look back.
    Image3[0]->setPicture(Image3[2]->Picture());
}

void frmID3Tag::menuBg_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    Image3[0]->setPicture(Image3[1]->Picture());
}

void frmID3Tag::T1_Click()
{
    // Close also clears the topmost flag before the unload.
    Close();
}

void frmID3Tag::skins_MouseUp(int, int, int, double, double) {}

void frmID3Tag::cmdRemove_Click()
{
    const QString path = rt::Trim(txtFileName->Text());
    // vbDefaultButton2 makes the second button the default, so pressing Enter does not remove the
    // tag. Any answer but Yes leaves the file untouched.
    if (rt::MsgBox(QStringLiteral("确定要移除“") + path + QStringLiteral("”的ID3-Tag吗?"),
                   rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2, kWindowTitle) != rt::vbYes)
        return;
    // RemoveID3Tag also reports success when the file had no trailer or could not be read, so this
    // message shows only when cutting the trailer failed.
    if (!RemoveID3Tag(path))
        rt::MsgBox(QStringLiteral("无法移除ID3-Tag。"), rt::vbOKOnly | rt::vbCritical, kWindowTitle);
}

void frmID3Tag::cmdClose_Click()
{
    Close();
}

void frmID3Tag::Close()
{
    // The topmost flag is cleared before the unload.
    setTopmost(false);
    ::frmID3Tag.Unload();
}
