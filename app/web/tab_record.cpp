#include "app/web/tab_record.h"

#include "app/baccarat_app.h"
#include "record/record_text.h"

#include <emscripten/em_js.h>
#include <emscripten/val.h>
#include <optional>
#include <string>

// The browser's storage throws where it refuses: the sessionStorage
// property itself where the page may keep nothing (or it is null), getItem
// and setItem where the browser refuses them, setItem where the tab's share
// is full. A JavaScript exception would go on through the program, which
// emscripten::val lets it do: at start-up it would end the program, and in
// a refresh it would leave Qt's handling of the press half done and reach
// the page as an error. So reading and writing are done here, in
// JavaScript, and an exception ends here.

// The text kept under KEY, or null where there is none or the browser
// refuses.
EM_JS(emscripten::EM_VAL, kept_text, (const char* key), {
    try {
        return Emval.toHandle(sessionStorage.getItem(UTF8ToString(key)));
    } catch (error) {
        return Emval.toHandle(null);
    }
});

EM_JS(void, keep_text, (const char* key, const char* text), {
    try {
        sessionStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    } catch (error) {
    }
});

EM_JS_DEPS(tab_record, "$Emval,$UTF8ToString");

namespace {

// The name of the record among whatever else the page's origin keeps in the
// tab's storage.
constexpr char record_key[] = "com.vantolix.Quorvane.record";

std::optional<quorvane::ResultRecord> kept_record()
{
    const emscripten::val text = emscripten::val::take_ownership(kept_text(record_key));
    if (!text.isString()) {
        return std::nullopt;
    }
    return quorvane::record_from_text(text.as<std::string>());
}

} // namespace

namespace quorvane {

void keep_record_in_tab(BaccaratApp& window)
{
    if (const std::optional<ResultRecord> kept = kept_record(); kept && !kept->empty()) {
        window.replace_results(*kept);
    }
    QObject::connect(&window, &BaccaratApp::refreshed, &window,
                     [&window] { keep_text(record_key, record_text(window.results()).c_str()); });
}

} // namespace quorvane
