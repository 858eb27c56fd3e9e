#pragma once
// What the two set-up screens share: their frame geometry and the reading of pictures named by the
// scenario documents.

#include <string>

#include "platform/drawing/Colors.h"

class Control;
class TXmlNode;
namespace platform {
class Bitmap;
}

namespace setup_screens {

// The screens' body spans x = Inset to width - Inset, with the tabs outside it; the background
// picture fills the frame's inner area.
inline constexpr int Inset = 50;
inline constexpr int BackgroundLeft = Inset + 21;
inline constexpr TColor DarkBlue = 0x400000;

// The text of the child, or empty when the element or the child is missing.
std::string ChildText(const TXmlNode* parent, const std::string& name);

// The data-root path of a picture that a scenario document names: name resolved inside
// "scenarios/<folder>/<subfolder>". An absolute name or ".." throws PathError naming the document
// file and the element.
std::string ScenarioPicturePath(const std::string& scenarioFolder, const std::string& subfolder,
                                const std::string& name, const std::string& documentFile, const std::string& element);

// Loads the picture into the image's picture, fitted to the image's size (a larger picture is
// cropped, a smaller one drawn at the top left).
void LoadFittedPicture(Control& image, const std::string& path);
// The same with a picture already loaded.
void AssignFittedPicture(Control& image, const platform::Bitmap& picture);

}  // namespace setup_screens
