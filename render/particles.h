// Particle effects: an emitter owns a list of sparks that it emits, moves, fades and draws.
#pragma once

class sprite;

struct particle {
    int life;            // frames left; removed once below 0
    float x, y;          // top-left corner of the particle picture
    float dir_x, dir_y;  // direction, a unit vector at birth
    float speed;         // pixels per frame
    int alpha;           // 0..1023
    float fade_step;     // alpha lost per frame while fading out
    float frame;         // fixed frame (random_frame) or life frames per picture frame
    particle *next;      // next older particle
};

struct emitter {
    particle *particles = nullptr;  // newest first
    float emit_accum = 0;           // particles owed by the continuous emission
    int age = 0;                    // frames since set up
    int since_emit = 0;             // frames since the last continuous emission
    int start_frame = 0;            // age of the burst and of the first continuous emission
    int end_frame = 10;             // age at which emission stops; -1 never
    int angle_steps = 0;            // if not 0, directions come in this many even steps
    int angle = 0;                  // degrees: 0 down, 90 right, 180 up, 270 left
    int angle_spread = 0;
    int life = 10;
    int fade_frames = 0;  // fade out during this many last frames
    float gravity_x = 0, gravity_y = 0;
    float speed = 0;
    int alpha = 1023;  // drawn as alpha / 4
    int burst_count = 10;
    float rate = 0;    // particles per frame
    int interval = 0;  // least frames between continuous emissions
    int frames = 0;    // frames of the particle picture; 0 or less: frame 0 only
    int life_spread = 0;
    float speed_spread = 0;
    int alpha_spread = 0;
    float rate_spread = 0;
    bool random_frame = false;
    int x = 0, y = 0;                // top-left corner of the emission area
    int x_spread = 0, y_spread = 0;  // its size; below 1 counts as 1

    emitter() = default;
    ~emitter() { clear(); }
    emitter(const emitter &) = delete;
    emitter &operator=(const emitter &) = delete;

    void set_defaults();  // parameters and counters only; the list is kept
    void emit_burst();
    void emit_one();
    void update();  // one frame: emit, move, age, remove
    void move_particles();
    void remove_dead();
    void clear();
    void draw(sprite &picture);
};
