// Screen transitions: the old picture in back buffer 0 turns into the new one in buffer 1.
#pragma once
#include <functional>
#include <vector>

class fade {
public:
    int step = 0;           // frame of the running effect, from 1
    float alpha_step = 0;   // 255 / duration
    float move_step_a = 0;  // distance_a / duration
    float move_step_b = 0;  // distance_b / duration
    float zoom_step_x = 0;  // (1 - zoom_x0) / duration
    float zoom_step_y = 0;
    float strip_step = 0;              // rows or columns revealed per frame (types 7-9)
    int red = 0, green = 0, blue = 0;  // colour of types 3 and 4
    int zoom_alpha = 0;                // 1: type 6 also fades the picture in
    int done = 0;                      // 1 once the effect has drawn its last frame
    int duration = 1;                  // frames; below 1 counts as 1
    int type = 1;                      // 1 cross-fade, 2 slide+fade, 3 fade to colour, 4 slide+fade to
                                       // colour, 5 slide, 6 zoom, 7 curtain, 8 interlace, 9 blinds
    int direction = 1;                 // where the new picture comes from (1-8)
    int distance_a = 1;                // slide distance; number of bands for type 9 (below 1 counts as 1)
    int distance_b = 1;
    double zoom_x0 = 1.0, zoom_y0 = 1.0;  // starting scale of type 6

    void set_colour(int r, int g, int b);
    void start();
    void maluj();  // draws this frame of the effect; nothing once done

private:
    int frames() const { return duration < 1 ? 1 : duration; }
    int bands() const { return distance_a < 1 ? 1 : distance_a; }
    void slide_position(int pa, int pb, int &px, int &py, bool &shown) const;
    void curtain(int p);
    void interlace(int p);
    void blinds(int p);
    void zoom(double zx, double zy, int px, int py, int alpha);
};

extern fade fader;  // the one transition the screens share

// Reduced motion: fade::start runs no effect (done at once, so the screens go
// straight to their live phase) and the old picture of buffer 0 fades out over
// the first few frames of the new one instead.
void fade_cross_over();          // screen_flip: the old picture over the finished frame
void fade_cross_from_display();  // a screen changes without a transition of its own: fade from what shows
int fade_cross_frames_left();

// Where a test listens to the transitions started: at each start, a copy of
// what the effect reads. Null in the game.
struct fade_start {
    int type, direction, distance_a, distance_b, duration;
    double zoom_x0, zoom_y0;
    int zoom_alpha;
    int red, green, blue;
};
extern std::vector<fade_start> *fade_log;

// Starts a transition from what the display shows now to what draw_new draws:
// the display goes to buffer 0, draw_new's picture to buffer 1, and the display
// shows the old picture again. The caller then sets the fields it needs and starts:
//   capture_transition([] { background.Blit(); });
//   fader.duration = fps / 2; fader.type = 1; fader.start();
void capture_transition(const std::function<void()> &draw_new);
