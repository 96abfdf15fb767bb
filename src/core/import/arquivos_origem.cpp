/*
 * Chooses the files of a folder that the import dialog shows: names that match the import rule,
 * plus any other ".txt" file marked foraDoPadrao, all sorted by name.
 */
#include "import/arquivos_origem.hpp"

#include "base/texto.hpp"

#include <algorithm>

namespace velt {

bool NomeArquivoImportavel(const std::string& nome, const std::string& anoExercicio) {
    const std::string n = Maiusculas(Apara(nome));
    if (n == "TRELMORA" + anoExercicio + ".TXT") return true;
    // Only the suffix "KVF" is tested and no dot is required, so both "ABCKVF" and "X.KVF" match.
    if (n.size() >= 3 && n.compare(n.size() - 3, 3, "KVF") == 0) return true;
    // The 14-digit test uses the raw name, not the trimmed one, so a name with a blank around it
    // fails this branch.
    return nome.size() == 14 && nome.find_first_not_of("0123456789") == std::string::npos &&
           (nome.back() == '0' || nome.back() == '1' || nome.back() == '2');
}

std::vector<ArquivoOrigem> ArquivosImportaveis(const std::filesystem::path& pasta, const std::string& anoExercicio) {
    std::vector<ArquivoOrigem> arquivos;
    std::error_code ec;
    // An error while opening or advancing the iterator ends the listing and keeps the files
    // gathered so far.
    for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string n = it->path().filename().string();
        const std::string m = Maiusculas(n);
        if (NomeArquivoImportavel(n, anoExercicio)) arquivos.push_back({n, false});
        else if (m.size() > 4 && m.compare(m.size() - 4, 4, ".TXT") == 0) arquivos.push_back({n, true});
    }
    // The sort compares bytes, so names in upper case come before names in lower case.
    std::sort(arquivos.begin(), arquivos.end(),
              [](const ArquivoOrigem& a, const ArquivoOrigem& b) { return a.nome < b.nome; });
    return arquivos;
}

}  // namespace velt
