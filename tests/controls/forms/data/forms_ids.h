// Resource ids of the form-control test pictures.
#define IDP_BAR_BACKGROUND 401
#define IDP_BAR_LEFT 402
#define IDP_BAR_FILL 403
#define IDP_BAR_RIGHT 404
#define IDP_BAR_SEPARATOR 405
// Frames 300..305; 302 is missing on purpose.
#define IDP_FRAME_FIRST 300
#define IDP_FRAME_LAST 305
