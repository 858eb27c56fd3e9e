/*
 * Helpers shared by the set-up screens: reading a child element's text, resolving a picture file
 * that a scenario document names to a path inside its scenario folder, and placing a loaded
 * picture into an image control at the control's own size.
 */
#include "screens/setup/SetupScreens.h"

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/DataRoot.h"
#include "screens/toolkit/Control.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "xml/XmlDom.h"

namespace setup_screens {

std::string ChildText(const TXmlNode* parent, const std::string& name)
{
    const TXmlNode* child = parent ? parent->GetChildByName(name) : nullptr;
    return child ? child->GetText() : std::string();
}

std::string ScenarioPicturePath(const std::string& scenarioFolder, const std::string& subfolder,
                                const std::string& name, const std::string& documentFile, const std::string& element)
{
    const std::string folder = platform::ResolveDataPath("scenarios/" + scenarioFolder + "/" + subfolder);
    // A bad name is rethrown as a new PathError that starts with the document file and element, so
    // the message points at the entry that named the picture.
    try {
        return ResolveInside(folder, name);
    } catch (const PathError& error) {
        throw PathError("scenarios/" + scenarioFolder + "/" + documentFile + ", element \"" + element +
                        "\": " + error.what());
    }
}

void LoadFittedPicture(Control& image, const std::string& path)
{
    platform::Bitmap loaded;
    loaded.LoadFromFile(path);
    AssignFittedPicture(image, loaded);
}

void AssignFittedPicture(Control& image, const platform::Bitmap& loaded)
{
    // When the sizes already match, the bitmap is assigned as is.
    if (loaded.Width() == image.Width && loaded.Height() == image.Height) {
        image.Picture.Assign(loaded);
        return;
    }
    // Otherwise the picture takes the control's size, is blackened, and the bitmap is drawn at the
    // top left: a larger one is cropped, a smaller one leaves black to its right and below.
    image.Picture.SetSize(image.Width, image.Height);
    image.Picture.Image().fill(Qt::black);
    image.Picture.canvas().Draw(0, 0, loaded);
}

}  // namespace setup_screens
