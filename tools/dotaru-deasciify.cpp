// dotaru-deasciify: the Dotaru engine on the command line. Reads UTF-8 text from standard input
// or the named files (as one text, like cat) and writes it deasciified to standard output.

#include <string>
#include <vector>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/PatternTable.h"
#include "tools/DeasciifyCommand.h"
#ifdef DOTARU_HAVE_WORDCHECK
#include "DotaruCore/WordCheckStream.h"
#include "wordcheck/WordCheckDictionaries.h"
#endif

namespace {

#ifdef DOTARU_HAVE_WORDCHECK
// The dictionaries, their chooser and the stream that applies it.
class HunspellWordCheck final : public dotaru::DeasciifyCommand::WordCheck {
 public:
  explicit HunspellWordCheck(std::unique_ptr<dotaru::WordCheckDictionaries> dictionaries)
      : dictionaries_(std::move(dictionaries)), chooser_(dictionaries_->chooser()), stream_(chooser_) {}
  dotaru::WordCheckStream& stream() override { return stream_; }

 private:
  std::unique_ptr<dotaru::WordCheckDictionaries> dictionaries_;
  dotaru::WordChooser chooser_;
  dotaru::WordCheckStream stream_;
};
#endif

}  // namespace

int main(int argc, char** argv) {
  dotaru::DeasciifyCommand::Program program;
  program.name = "dotaru-deasciify";
  program.version = DOTARU_VERSION;
  // Without its data the program stops, with the data folder's message.
  program.deasciifier = [](std::string&) -> const dotaru::Deasciifier* {
    static const dotaru::Deasciifier shared(dotaru::PatternTable::shared());
    return &shared;
  };
  program.dataCandidates = [] { return dotaru::DataFolder::candidates(); };
#ifdef DOTARU_HAVE_WORDCHECK
  program.loadWordCheck = [](std::string& whyNot) -> std::unique_ptr<dotaru::DeasciifyCommand::WordCheck> {
    auto dictionaries = dotaru::WordCheckDictionaries::load(whyNot);
    if (!dictionaries) return nullptr;
    return std::make_unique<HunspellWordCheck>(std::move(dictionaries));
  };
#endif
  return dotaru::DeasciifyCommand::run(program, std::vector<std::string>(argv + 1, argv + argc));
}
