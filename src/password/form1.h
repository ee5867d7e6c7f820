#pragma once
// The unlock prompt window. Loaded at the start of a saver run with the full-screen geometry that
// Form2 copies; its file list File1 lists the picture directory for the catalogue.
#include <QWidget>

namespace lumivue {

class App;
class FileList;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(App& app);
    ~Form1() override;
    FileList& File1() { return *file1_; }

private:
    void Form_Load();
    App& app_;
    FileList* file1_;
};

} // namespace lumivue
