#pragma once
// The stand-in's record of delivered declarations: one line per delivery in
// "entregas.txt" of its data folder, rewritten whole at each delivery.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velt::transvia {

struct Entrega {
    std::string cnpj;          // 14 digits
    std::string ano;           // reference year of the declaration (header positions 13 to 16)
    char retificadora = '0';   // '0' original, '1' rectifying
    std::string data, hora;    // ddmmyyyy, hhmmss
    std::string recibo;        // receipt number, 10 digits
};

class RegistroEntregas {
public:
    explicit RegistroEntregas(std::filesystem::path pasta) : pasta_(std::move(pasta)) {}

    // Every delivery recorded; an unreadable line is skipped.
    std::vector<Entrega> le() const;
    // The original of the CNPJ and year already delivered, if any.
    std::optional<Entrega> originalEntregue(const std::string& cnpj, const std::string& ano) const;
    // Appends one delivery (the folder is created when missing); throws std::runtime_error on failure.
    void acrescenta(const Entrega& e) const;

    std::filesystem::path arquivo() const { return pasta_ / "entregas.txt"; }

private:
    std::filesystem::path pasta_;
};

// The "Dados" folder of the settings file, else $XDG_DATA_HOME/transvia (default ~/.local/share/transvia).
std::filesystem::path PastaDadosTransvia(const std::string& dadosConfigurados);

}  // namespace velt::transvia
