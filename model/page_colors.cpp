/*
 * Turns a page value into fragments or browser colours: a role never set leaves its fragment
 * empty, yet still has a colour in the browser, its default.
 */
#include "model/page_colors.h"

namespace tintwell {

PageCode pageCodeOf(const PageColors& page)
{
    PageCode code;
    for (const ColorRole role : kColorRoles) {
        if (const auto& channels = page[role])
            code.*roleFacts(role).fragment = UpdateRole(role, *channels).fragment;
    }
    code.graphic = GraphicAttribute(page.graphicName.value_or(std::string()));
    return code;
}

RoleChannels colorInBrowser(const PageColors& page, ColorRole role)
{
    return page[role].value_or(roleFacts(role).browserDefault);
}

}  // namespace tintwell
