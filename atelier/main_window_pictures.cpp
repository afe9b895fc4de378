// The question list's thumbnails and the form's previews for a picture quiz,
// and the button that plays a question's sound or video.
#include "atelier/main_window_state_win.h"

namespace fs = std::filesystem;

fs::path MainWindow::mediaPath(const std::string& name) const { return folder() / pathFromUtf8(name); }

// A picture quiz gets the image list (the placeholder first); any other quiz none.
void MainWindow::prepareThumbnails() {
    bool pictures = mediaFieldName() == field::Picture;
    HIMAGELIST wanted = nullptr;
    if (pictures) {
        if (!listImages_.get()) {
            listImages_.reset(ImageList_Create(thumbnailSide_, thumbnailSide_, ILC_COLOR24, 16, 16));
            imageOf_.clear();
            GdiObject<HBITMAP> placeholder(bitmapOfThumbnail(placeholderThumbnail(thumbnailSide_)));
            ImageList_Add(listImages_.get(), placeholder.get(), nullptr);
        }
        wanted = listImages_.get();
    }
    if (ListView_GetImageList(list_, LVSIL_SMALL) != wanted) {
        ListView_SetImageList(list_, wanted, LVSIL_SMALL);
        // The first column holds the number and, for a picture quiz, the thumbnail beside it.
        ListView_SetColumnWidth(list_, 0, dialog_.cx(20) + (pictures ? thumbnailSide_ + dialog_.cx(2) : 0));
    }
    rowKeys_.resize(history_.document().questions.size());
}

// The image shown for a made thumbnail, added to the list on first use.
int MainWindow::imageFor(const ThumbnailKey& key) {
    auto known = imageOf_.find(key);
    if (known != imageOf_.end()) return known->second;
    const Thumbnail* made = thumbnails_.find(key);
    if (!made) {
        if (askedThumbnails_.insert(key).second) thumbnailWorker_->ask(key, false);
        return 0;
    }
    if (made->placeholder) return imageOf_[key] = 0;
    GdiObject<HBITMAP> bitmap(bitmapOfThumbnail(*made));
    int index = ImageList_Add(listImages_.get(), bitmap.get(), nullptr);  // the list keeps a copy
    return imageOf_[key] = std::max(index, 0);
}

void MainWindow::refreshRowImage(int index) {
    if (!listImages_.get() || mediaFieldName() != field::Picture) return;
    const Document& d = history_.document();
    if (index < 0 || index >= static_cast<int>(d.questions.size())) return;
    if (rowKeys_.size() != d.questions.size()) rowKeys_.resize(d.questions.size());
    std::string name = fieldText(d.questions[index], field::Picture);
    ThumbnailKey key = name.empty() ? ThumbnailKey{} : thumbnailKeyOf(mediaPath(name), thumbnailSide_);
    rowKeys_[index] = key;
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iImage = key.exists ? imageFor(key) : 0;
    ListView_SetItem(list_, &item);
}

void MainWindow::onThumbnailMade(ThumbnailMade* made) {
    std::unique_ptr<ThumbnailMade> owned(made);
    askedThumbnails_.erase(owned->key);
    ThumbnailKey key = owned->key;
    thumbnails_.store(key, std::move(owned->thumbnail));
    if (key.side == previewSide_) return refreshPreviews();
    if (!listImages_.get() || key.side != thumbnailSide_) return;
    for (std::size_t i = 0; i < rowKeys_.size(); ++i) {
        if (!(rowKeys_[i] == key)) continue;
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = static_cast<int>(i);
        item.iImage = imageFor(key);
        ListView_SetItem(list_, &item);
    }
}

// The picture in the form, at the preview's size: made on the worker like the list's.
void MainWindow::showPreview(HWND control, const std::string& field) {
    const Document& d = history_.document();
    std::string name;
    if (selected_ < static_cast<int>(d.questions.size())) name = fieldText(d.questions[selected_], field);
    const Thumbnail* made = nullptr;
    Thumbnail placeholder;
    if (!name.empty()) {
        ThumbnailKey key = thumbnailKeyOf(mediaPath(name), previewSide_);
        made = key.exists ? thumbnails_.find(key) : nullptr;
        // Before the list's: it is the picture the author is looking at.
        if (key.exists && !made && askedThumbnails_.insert(key).second) thumbnailWorker_->ask(key, true);
    }
    if (!made) {
        placeholder = placeholderThumbnail(previewSide_);
        made = &placeholder;
    }
    setLabelBitmap(control, bitmapOfThumbnail(*made));
}

void MainWindow::refreshPreviews() {
    if (!thumbnailWorker_ || previewSide_ <= 0 || mediaFieldName() != field::Picture) return;
    showPreview(picturePreview_, field::Picture);
    showPreview(answerPicturePreview_, field::AnswerPicture);
}

// The system's own player for the question's sound or video.
void MainWindow::onMediaOpen() {
    const Document& d = history_.document();
    std::string media = mediaFieldName();
    if (media.empty() || selected_ >= static_cast<int>(d.questions.size())) return;
    std::string name = fieldText(d.questions[selected_], media);
    if (name.empty()) return showError(L"Cette question n'a pas encore de fichier à lire : choisissez-le d'abord.");
    fs::path file = mediaPath(name);
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return showError(L"Fichier introuvable : " + widen(displayPath(file)));
    auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(hwnd_, L"open", file.wstring().c_str(), nullptr, file.parent_path().wstring().c_str(), SW_SHOWNORMAL));
    if (result <= 32)
        showError(L"Aucun programme de Windows n'a pu ouvrir " + widen(displayPath(file)) +
                  L". Installez un lecteur multimédia ou associez-en un à ce type de fichier.");
}
