#pragma once

#include "model/color_vision.h"
#include "model/css_color.h"
#include "model/page_code.h"
#include "model/page_colors.h"
#include "model/page_parse.h"
#include "model/page_readability.h"
#include "model/picture_contrast.h"
#include "model/picture_pixels.h"
#include "platform/desktop_services.h"
#include "platform/form_window.h"
#include "ui/preview_vision.h"

#include <QHash>
#include <QList>
#include <QPalette>
#include <array>
#include <optional>
#include <string>
#include <string_view>

class QContextMenuEvent;
class QLabel;
class QLineEdit;
class QMenu;

namespace tintwell {

namespace design {
enum class ButtonCommand;
}

class ContextMenuOpener;
class ChannelScrollBar;
class PendingNotice;
class PageUndo;
class StatusLine;
class frmReadability;
struct ReadableItem;

// The working window: four colour groups, the previews, the graphic name and import boxes, the
// code preview, the command buttons and the status line.
class frmRudezavi final : public FormWindow {
    Q_OBJECT
public:
    explicit frmRudezavi(DesktopServices& services, QWidget* parent = nullptr);

    void Load() override;

    // The Click of each command button, which the design's button rows wire.
    void cmdCopy_Click();
    void cmdPrint_Click();
    void cmdImport_Click();
    void cmdHelp_Click();
    void About_Click();
    void cmdClose_Click();

    // The page as the controls hold it, read in one piece.
    PageColors pageShown() const;
    // Puts the page into the controls: each role whose colour differs through its bars, so that
    // its role update runs as a drag's does, or back to never set; the graphic name through its
    // own path. What already shows the page is left alone.
    void showPage(const PageColors& page);

    // A picture has come into the Import Box: from now on the figures are measured over it too.
    void pictureImported(const PicturePixels& pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A right click on a bare part of a group's frames opens the group's colour menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls a role update writes, and the bars it reads.
    struct ColorGroup {
        ColorRole role = ColorRole::Background;
        QString caption;                          // the group's caption, which names the role to the user: "Text Color"
        std::array<ChannelScrollBar*, 3> bars{};  // red, green, blue
        QLabel* preview = nullptr;
        QWidget* swatch = nullptr;
        std::array<QLineEdit*, 3> decimalBoxes{};
        std::array<QLineEdit*, 3> hexBoxes{};
        QLabel* fragmentLabel = nullptr;
        // The group's frame and its two row frames, which take no pointer of their own.
        std::array<QWidget*, 3> frames{};
        // The preview's and the swatch's palettes by design, which a role never set shows.
        QPalette previewDesign;
        QPalette swatchDesign;
    };

    void buildButtons();
    void run(design::ButtonCommand command);
    void buildColorGroups();
    void buildPreviewsAndCode();
    void buildImportBox();
    void applyStacking();
    void applyTabOrder();
    // The status line shows the hint while the pointer moves over the control; a screen reader
    // reads it as the control's description. An empty hint leaves the control alone.
    void addHint(QWidget* control, const QString& hint);
    static RoleChannels channelsOnBars(const ColorGroup& group);
    void moveBars(ColorGroup& group, RoleChannels channels);
    void clearRole(ColorGroup& group);
    // The preview and the swatch show the role's colour, or the design's for a role never set, as
    // the preview is seen.
    void showRoleColor(const ColorGroup& group, const std::optional<RoleChannels>& color);
    void showGraphicName(const std::optional<std::string>& name);
    // The page's figures, a role not set in the browser's default colour, over the Import Box's
    // picture where it holds one. The picture is measured over the background as of the last change
    // that has settled: a drag of a Background bar leaves it be until the bar settles.
    PageReadability readabilityShown() const;
    // The picture measured over the background the page now has.
    void measurePictureOverBackground();
    const PictureContrast* picture() const { return picture_ ? &*picture_ : nullptr; }
    // The contrast of the preview's texts against its screen, on the screen's tooltip and for
    // screen readers in its description, after its hint.
    void showContrast(const PageReadability& figures);
    // Each bar's description, which a screen reader says when the bar takes the focus and in its
    // where-am-I: the contrast its role takes part in.
    void describeContrastOnBars(const PageReadability& figures);
    // A change of a role's bar has settled: what screen readers alone are told is renewed (the
    // role's fragment label, the preview's contrast, the bars' descriptions), and a changed contrast
    // of the role is announced.
    void Settled(const ColorGroup& group);
    // The figures renewed everywhere they are told: the preview's tooltip, the bars, the
    // Readability window.
    void showFigures();
    // The Readability window follows every change of the page while it is open.
    bool readabilityOpen() const;
    void followInReadability(const PageReadability& figures);
    void showReadability();
    // A fragment label is read by its name, which gives its fragment too.
    void nameFragmentLabel(QLabel* label);
    void showValue(QLineEdit* box, const std::string& value);
    void wireScrollBars(ColorGroup& group);
    // Every control of the group by its index: where its colour menu opens and its colour drops.
    QList<QWidget*> controlsOf(std::size_t index) const;
    // The code preview's controls and the Copy button: where the code menu opens and page code drops.
    QList<QWidget*> codeControls() const;
    // The group whose swatch lies at a point of the image view beneath the swatches, if any.
    ColorGroup* swatchAt(QPoint inImageView);
    void wireContextMenus();
    void wireDragAndDrop();
    void placeStatusLine();

    void Scroll(const ColorGroup& group);
    void Change(const ColorGroup& group);

    // The size the import box shows a picture at, in device pixels.
    QSize importedSize() const;
    // A picture imported or dropped, or what the status line says when there is none.
    void showImported(const ClipboardPicture& picture, const QString& noPicture);

    void Nameclick_Click();

    PageCode pageCodeShown() const;

    // The colour menu of a role and the code menu, built each time they open. Opened on the preview
    // or a swatch, the colour menu offers to show them as seen with a colour vision deficiency.
    QMenu* colorMenu(ColorGroup& group, bool onPreview);
    QMenu* codeMenu();
    // The submenu "See Preview As", after a separator.
    void addVisionChoices(QMenu& menu);

    // The colour menu's commands. Each change of a role's colour moves the role's bars, which run
    // the role update as the user's own moves do.
    void pickFromScreen(ColorGroup& group);
    void pasteColor(ColorGroup& group);
    // The clipboard's text as read, or nothing once the status line has said why there is none.
    std::optional<std::string_view> textRead(const ClipboardText& pasted, const QString& tooLong);
    void takePastedColor(ColorGroup& group, const ClipboardText& pasted);
    // Where a colour given as text comes from, as the status line tells it.
    struct ColorTextOrigin;
    static const ColorTextOrigin kFromClipboard;
    static const ColorTextOrigin kEntered;
    static const ColorTextOrigin kByDrop;
    // A colour the user gave as text, or why it is none, taken into the role.
    void takeColorText(ColorGroup& group, const CssColorReading& read, const ColorTextOrigin& origin);
    void copyColor(const ColorGroup& group);
    void makeReadable(const ColorGroup& group, const ReadableItem& item);
    void enterColor(ColorGroup& group);
    void clearColor(ColorGroup& group);
    void takeColor(const ColorGroup& group, RoleChannels channels);
    void seePreviewAs(ColorVision vision);

    // The code menu's commands besides Copy itself.
    void copyAsHtml();
    void copyAsCss();
    void pastePageColors();
    // A page's code pasted or dropped; noPage is what the status line says when it gives nothing.
    void takePageText(const PageText& pasted, const QString& noPage);
    void putOnClipboard(const QString& text);

    void showPrintFailure(PrintFailure failure);

    DesktopServices& services_;
    PageUndo* undo_ = nullptr;
    std::array<ColorGroup, 4> groups_{};
    QHash<const QObject*, QString> hints_;
    QHash<const QLabel*, QString> fragmentLabelNames_;  // each fragment label's name without its fragment

    QLabel* Nameclick = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* GraphicBox1 = nullptr;
    QLabel* lblgifformat = nullptr;
    StatusLine* StatusBar1 = nullptr;
    QLineEdit* txtHTML = nullptr;
    PendingNotice* importNotice_ = nullptr;

    // What the figures need of the Import Box's picture, measured once per import.
    std::optional<PictureContrast> picture_;
    frmReadability* readability_ = nullptr;  // built when first shown
    ContextMenuOpener* contextMenus_ = nullptr;
    // While a command moves a role's three bars, their moves are one change of it, made after.
    bool movingBarsTogether_ = false;
    std::optional<PreviewVision> previewVision_;
};

}  // namespace tintwell
