#pragma once

namespace dotaru {

// The sections of the main window.
enum class Section { apps, dictionary, settings, help, about };

}  // namespace dotaru
