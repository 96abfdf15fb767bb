#pragma once
// The stand-in's record of delivered declarations: one line per delivery in
// "entregas.txt" of its data folder, rewritten whole (atomically) at each
// delivery, while the delivery holds the record's lock.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace velt::transvia {

struct Entrega {
    std::string cnpj;          // 14 digits
    std::string ano;           // reference year of the declaration (header positions 13 to 16)
    char retificadora = '0';   // '0' original, '1' rectifying
    std::string data, hora;    // ddmmyyyy, hhmmss
    std::string recibo;        // receipt number, 10 digits
    bool certificado = false;  // signed with a digital certificate (absent in older lines: false)
};

// A failure of the record, its text in the user's words.
struct ErroRegistro : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The record's lock (flock on "entregas.lock"), held until destroyed. Waits for
// another transmission holding it, at most `esperaSegundos`.
class TravaRegistro {
public:
    TravaRegistro(const std::filesystem::path& pasta, int esperaSegundos);
    ~TravaRegistro();
    TravaRegistro(const TravaRegistro&) = delete;
    TravaRegistro& operator=(const TravaRegistro&) = delete;

private:
    int fd_ = -1;
};

class RegistroEntregas {
public:
    explicit RegistroEntregas(std::filesystem::path pasta) : pasta_(std::move(pasta)) {}

    // Takes the lock (the folder is created when missing); throws ErroRegistro.
    TravaRegistro trava(int esperaSegundos = 60) const;
    // Every delivery recorded; an unreadable line is skipped.
    std::vector<Entrega> le() const;
    // Writes these deliveries as the whole record; throws ErroRegistro. Under the lock.
    void grava(const std::vector<Entrega>& entregas) const;

    std::filesystem::path arquivo() const { return pasta_ / "entregas.txt"; }

private:
    std::filesystem::path pasta_;
};

// The original of `cnpj` and `ano` among `entregas`, if any.
std::optional<Entrega> OriginalEntre(const std::vector<Entrega>& entregas, const std::string& cnpj,
                                     const std::string& ano);

// A file-system error in the user's words.
std::string DescreveErroArquivo(const std::error_code& ec);

// The "Dados" folder of the settings file, else $XDG_DATA_HOME/transvia (default ~/.local/share/transvia).
std::filesystem::path PastaDadosTransvia(const std::string& dadosConfigurados);

}  // namespace velt::transvia
