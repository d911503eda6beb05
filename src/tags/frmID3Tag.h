// The tag window: the ID3v1 tag of the playing local MP3 file, shown in six fields and
// a genre list and saved back into the file. It opens modeless over the main window,
// topmost, and unloads whenever it closes, so each opening reads the file afresh; for
// a web address, or when nothing plays, it shows a note instead of the fields.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "tags/id3tag.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class frmID3Tag : public rt::Form, public SkinChromeHandlers<frmID3Tag> {
public:
    frmID3Tag();

    SkinChrome chrome{*this};
    rt::ControlArray<rt::Image> &skins = chrome.skins;

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> bg;                       // decoration under the title pieces
    rt::Ctl<rt::Label> Label8, Label1, Label2, Label3, Label4, Label6; // field labels
    rt::Ctl<rt::TextBox> txtFileName;            // the file's path (read-only)
    rt::Ctl<rt::TextBox> txtSongName, txtArtist, txtAlbum, txtYear, txtComment;
    rt::Ctl<rt::ComboBox> cmbGenra;              // the 148 genre names and a blank entry
    rt::Ctl<rt::Label> Label5;                   // why the tag cannot be edited
    rt::ControlArray<rt::PictureBox> Picture1;   // 0..13: frame lines of the fields
    rt::Ctl<rt::Image> Image1, menuBg, Image2;   // button bar: line, bar, line
    rt::ControlArray<rt::Image> Image3;          // save button 0; 1 normal, 2 hover (hidden)
    // Hidden from the start and never shown.
    rt::Ctl<rt::CommandButton> cmdBrowse, cmdSave, cmdRemove, cmdClose;

    // ---- Handlers ----------------------------------------------------------------
    // Saves the fields into the file (or only closes while the playing address is not
    // a local file), tells the outcome and unloads.
    void Image3_Click(int Index);
    void Image3_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);
    void T1_Click();
    // The window docks nowhere: dropping it leaves it where it is.
    void skins_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void cmdRemove_Click();
    void cmdClose_Click();

    // The entry of the genre list that shows a genre: the first whose text is the
    // genre's name, 148 (the blank entry) when none is.
    int GenreListIndex(quint8 Genre) const;
    // The genre of an entry's text: the first of 0..147 with that name, else 255.
    static quint8 GenreCode(const QString &Text);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void LoadTagFields();
    void Close();
    // The boxes of the five text fields, in the trailer's order.
    std::array<rt::TextBox *, id3::kTextFieldCount> TextFields() const;

    // The bytes of the fields the user left as they were, for a save into the file at
    // the path: as the file's trailer holds them right now (another program may have
    // changed them since the window read them); the ones read at this opening when the
    // file ends in no trailer (empty fields where it had none then) or cannot be read
    // (the save's own open then fails); nothing when the window read no fields.
    std::optional<id3::FieldBytes> KeptFieldBytes(const QString &Path) const;
    // The fields a save stores: each text whose box still shows the text shown at
    // opening, and the genre while the list still shows the entry it showed, keep
    // their bytes from kept; a changed text is stored as typed (a comment keeps the
    // track number a trailer's comment holds, where it still fits: id3::CommentBytes),
    // a picked genre as GenreCode gives it. Every field counts as changed without kept.
    id3::FieldBytes FieldsToSave(const std::optional<id3::FieldBytes> &kept) const;

    // The fields' bytes as the file held them at this opening (nothing when the file
    // was not read), the text each box showed for them and the entry the genre list
    // showed.
    std::optional<id3::FieldBytes> read_;
    std::array<QString, id3::kTextFieldCount> shown_;
    int shownGenre_ = -1;
};
inline rt::FormRef<frmID3Tag> frmID3Tag;
